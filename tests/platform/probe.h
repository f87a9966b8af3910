/*
 * Probes log to one shared list before they answer, so a test can read the order of messages
 * across several windows through Receivers and Count. WindowTest empties that list and resets the
 * window system before and after each test.
 */
#pragma once
// A window that records the messages it gets and lets a test answer them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/messageloop.h"
#include "platform/window.h"

namespace platform::test {

struct Logged {
  std::string who;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

class Probe : public Window {
 public:
  explicit Probe(std::string name = "") : name_(std::move(name)) {}
  // A value returned here is the answer and the base class does not see the message; nullopt, or
  // no function at all, passes it on.
  std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> on;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    Log().push_back({name_, msg, w, l});
    if (on)
      if (auto r = on(msg, w, l)) return *r;
    return Window::WindowProc(msg, w, l);
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// The names of the windows that got `msg`, in order.
inline std::vector<std::string> Receivers(UINT msg) {
  std::vector<std::string> out;
  for (const auto& l : Log())
    if (l.msg == msg) out.push_back(l.who);
  return out;
}

inline int Count(const std::string& who, UINT msg) {
  int n = 0;
  for (const auto& l : Log())
    if (l.msg == msg && l.who == who) ++n;
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, so whatever windows log while it runs is cleared too.
    ResetWindowSystem();
    Log().clear();
  }
  void TearDown() override {
    ResetWindowSystem();
    Log().clear();
  }
};

}  // namespace platform::test
