#pragma once
// Input for a nested loop (a modal dialog, a drop-down): one scripted step
// each time the loop runs out of work; with none left the loop ends.
#include <deque>
#include <functional>

#include "platform/messageloop.h"

namespace testing_support {

class IdleScript {
 public:
  IdleScript() {
    platform::SetIdleHandler([this] {
      if (steps_.empty()) return false;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
  }
  ~IdleScript() { platform::SetIdleHandler(nullptr); }
  IdleScript(const IdleScript&) = delete;
  IdleScript& operator=(const IdleScript&) = delete;
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  std::deque<std::function<void()>> steps_;
};

}  // namespace testing_support
