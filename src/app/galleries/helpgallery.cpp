/*
 * Opens the help window over a desk that covers the screen, on the help file that matches the
 * interface language. Open builds the desk, then the help window centred on it, and stops with a
 * message at the first step that fails. Stage looks through the link areas of the help text and
 * opens the popup of one of them, so it needs a window that Open has already made.
 */
#include "helpgallery.h"

#include "controls/kxhelp.h"
#include "controls/kxhelppopup.h"
#include "data/tavlformat.h"
#include "foundation/datafilename.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "view/kxrectsense.h"

namespace {

using namespace platform;

// The window's size on the screen; the help window has no skin, it draws
// plain buttons over a plain face.
constexpr SIZE kWindowSize{620, 460};

class HelpGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override {
    const foundation::Language language = session.language;
    // Persian is the fallback: a language other than English or Arabic gets the Persian help file.
    const int file = language == foundation::Language::English  ? data::kFileHelpEn
                     : language == foundation::Language::Arabic ? data::kFileHelpAr
                                                                : data::kFileHelpFa;
    const SIZE screen = Screen::Get().Size();
    if (!desk_.Create("", "Tavelon", WS_POPUP | WS_VISIBLE, {0, 0, screen.cx, screen.cy}, nullptr)) {
      error = "cannot make the gallery's window";
      return false;
    }
    const RECT window{0, 0, kWindowSize.cx, kWindowSize.cy};
    // On a screen of 1024 by 768 the window of 620 by 460 lands at 202, 154.
    const RECT placed = window.Offset((screen.cx - window.Width()) / 2, (screen.cy - window.Height()) / 2);
    help_ = std::make_unique<KxHelp>(session.libraryFolder + "/DATA/" + foundation::DataFileLeaf(file), placed, &desk_,
                                     255, language, "Tavelon", 0);
    // The file is checked before the window is created, so a bad file is reported with its own
    // message and no help window appears.
    if (!help_->FileError().empty()) {
      error = help_->FileError();
      return false;
    }
    if (!help_->CreateModeless(&desk_, placed, WS_POPUP | WS_VISIBLE)) {
      error = "cannot make the help window";
      return false;
    }
    return true;
  }

  // The popup of the home topic's first popup link, below that link.
  void Stage() override {
    PumpUntilIdle();
    KxHyperText* view = help_ ? help_->View() : nullptr;
    if (!view) return;
    for (const KxRectSense& s : view->Data().Senses()) {
      // Popup links are told from the others by a negative id; the popup gets that id with the
      // popup bit cleared. The first match ends the search.
      if (s.kind != KxRectSense::kLink || s.id >= 0) continue;
      POINT at{(s.rect.left + s.rect.right) / 2, s.rect.top};
      view->TextWindow()->ClientToScreen(at);
      popup_ = std::make_unique<KxHelpPopup>(
          static_cast<std::int32_t>(static_cast<std::uint32_t>(s.id) & ~KxHyperText::kPopupBit), &help_->PopupSource(),
          help_.get(), at.x, at.y, s.rect.Height());
      popup_->CreateModeless(help_.get(), {0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
      PumpUntilIdle();
      return;
    }
  }

  ~HelpGallery() override {
    // The popup was given the help window as parent and source, and the help window stands on the
    // desk, so they go in the reverse of the order they were made.
    if (popup_ && popup_->IsAlive()) popup_->DestroyWindow();
    popup_.reset();
    if (help_ && help_->IsAlive()) help_->DestroyWindow();
    help_.reset();
    if (desk_.IsAlive()) desk_.DestroyWindow();
  }

 private:
  GalleryDesk desk_;
  std::unique_ptr<KxHelp> help_;
  std::unique_ptr<KxHelpPopup> popup_;
};

}  // namespace

std::unique_ptr<Gallery> MakeHelpGallery() { return std::make_unique<HelpGallery>(); }
