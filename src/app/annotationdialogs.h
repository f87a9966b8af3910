#pragma once
// The annotation page behind the reading windows' annotation keys: made at
// its first use over the main window's store, rebuilt when the interface
// language changed since, and taken out of the reading windows' reach when
// this object goes.
#include <functional>
#include <memory>

#include "foundation/language.h"

class KxAnnotate;
class KxTabEditWin;
class KxTabView;
namespace platform {
class Window;
}

namespace app {

class AnnotationDialogs {
 public:
  using Keyboard = std::function<void(platform::Window* parent, KxTabEditWin* editor)>;
  explicit AnnotationDialogs(Keyboard keyboard);
  ~AnnotationDialogs();
  AnnotationDialogs(const AnnotationDialogs&) = delete;
  AnnotationDialogs& operator=(const AnnotationDialogs&) = delete;

  // The page, once a reading window asked for it.
  KxAnnotate* Page() const { return page_.get(); }

 private:
  KxAnnotate* PageFor(int book, KxTabView* view);

  Keyboard keyboard_;
  std::unique_ptr<KxAnnotate> page_;
  foundation::Language language_{};
};

}  // namespace app
