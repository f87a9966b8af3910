/*
 * Puts three annotation handlers into the shared ReadingDialogs object, where the reading windows'
 * code can call them. Each handler goes through PageFor, which makes or refreshes one page, points
 * it at the book and returns null when that cannot be done. The handlers capture this object, so
 * the destructor clears them before the page is gone.
 */
#include "annotationdialogs.h"

#include "pages/reading/readingdialogs.h"
#include "shell/kxtaveldlg.h"
#include "shell/kxtvllang.h"
#include "shell/markdialogs/kxannotate.h"
#include "shell/program.h"

namespace app {

AnnotationDialogs::AnnotationDialogs(Keyboard keyboard) : keyboard_(std::move(keyboard)) {
  pages::ReadingDialogs& reading = pages::ReadingDialogs::Get();
  reading.addAnnotation = [this](int book, KxTabView* view, std::int32_t anchor, int section, int page) {
    KxAnnotate* a = PageFor(book, view);
    return a ? a->AddNew(anchor, static_cast<std::int16_t>(section), static_cast<std::int16_t>(page))
             : pages::kDialogCancelled;
  };
  reading.editAnnotation = [this](int book, KxTabView* view, std::int32_t anchor) {
    KxAnnotate* a = PageFor(book, view);
    return a ? a->EditAt(anchor) : pages::kDialogNothing;
  };
  reading.showAnnotations = [this](int book, KxTabView* view) {
    KxAnnotate* a = PageFor(book, view);
    return a ? a->ShowAll() : pages::kDialogNothing;
  };
}

AnnotationDialogs::~AnnotationDialogs() {
  pages::ReadingDialogs& reading = pages::ReadingDialogs::Get();
  reading.addAnnotation = nullptr;
  reading.editAnnotation = nullptr;
  reading.showAnnotations = nullptr;
}

KxAnnotate* AnnotationDialogs::PageFor(int book, KxTabView* view) {
  if (!shell::Program::Get().main) return nullptr;
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  if (!page_) {
    // The store is looked up through the main window at each call instead of being kept, so the
    // page gets null once there is no main window.
    page_ = std::make_unique<KxAnnotate>([]() -> KxAnnotParag* {
      KxTavelDlg* main = shell::Program::Get().main;
      return main ? main->Marks().annotations : nullptr;
    });
    page_->openKeyboard = keyboard_;
  } else if (language != language_) {
    // Only a page that already existed is rebuilt here; one just made skips this.
    page_->RebuildSkin();
  }
  // Recorded even if SetCurBook then fails, so the next call compares against the language the
  // page was last made or rebuilt in.
  language_ = language;
  return page_->SetCurBook(static_cast<std::int16_t>(book), view) ? page_.get() : nullptr;
}

}  // namespace app
