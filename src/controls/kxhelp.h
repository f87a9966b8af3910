#pragma once
// The base of a help window: one help file read as numbered topics by two
// topic sources (one for the window, one for its popups), shown in a
// hypertext view inside a caption-less dialog, with back and forward
// through the history, the previous and next topic, the home topic 1000,
// and small popups for popup links. A derived window builds its own
// toolbar and styles through the five virtual operations; the base keeps
// the navigation, the popups, the keys and the view.
//
// The base toolbar: a plain raised button of 60 x 23 pixels for each flag
// bit (ids 310 to 317 in the order of the bits), 3 pixels apart, laid out
// from the left in English and from the right otherwise; flag 256 leaves
// the toolbar out.
//
// The help file is outside input: a missing or damaged file leaves both
// sources empty, is reported once (ReportFileError) and shows an empty
// window; nothing crashes on it. Context help reaches the window through
// controls::HelpContext (helpcontext.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/kxhprtxtparag.h"
#include "controls/kxhypertext.h"
#include "foundation/kxfstream.h"
#include "foundation/language.h"
#include "platform/dialog.h"
#include "toolkit/kxbutton.h"

class KxHelpPopup;
class KxSuperScrollBar;

class KxHelp : public platform::Dialog {
 public:
  // Toolbar flags, one button each, in this order.
  enum ToolbarFlag : int {
    kPrevTopicButton = 1,
    kNextTopicButton = 2,
    kBackButton = 4,
    kForwardButton = 8,
    kHomeButton = 16,
    kPrintButton = 32,
    kSearchButton = 64,
    kExitButton = 128,
    kNoToolbar = 256,
  };
  // Button ids by flag bit.
  enum ButtonId : int {
    kPrevTopicId = 310,
    kNextTopicId = 311,
    kBackId = 312,
    kForwardId = 313,
    kHomeId = 314,
    kPrintId = 315,
    kSearchId = 316,
    kExitId = 317,
  };
  // Caption slots, filled by SetCaptions.
  enum CaptionSlot : int { kBack = 0, kExit, kForward, kHome, kNext, kPrevious, kPrint, kSearch, kCaptionCount };
  static constexpr int kViewId = 100;
  static constexpr int kButtonWidth = 60;
  static constexpr int kButtonHeight = 23;
  static constexpr int kButtonGap = 3;
  static constexpr int kToolbarTop = 3;

  // Opens `helpFile` (an absolute path) and reads it into both sources.
  // `window` is the window's rectangle on the screen, also the view's until
  // CreateControls places it.
  KxHelp(const std::string& helpFile, const platform::RECT& window, platform::Window* parent, int toolbarFlags,
         foundation::Language language, std::string title, platform::DWORD extraStyle);
  ~KxHelp() override;

  // Makes topic `id` current without recording history; 0, opening
  // nothing, when there is no such topic (a damaged file reports itself and
  // shows its empty window first). With the window open it updates the
  // buttons and shows the topic; otherwise it runs the window modally.
  int ShowTopic(std::int32_t id);
  // Shows topic `id` in a popup near the screen point (x, y) below a line
  // of `lineHeight` pixels; (-1, -1): at the mouse cursor. 1 when the popup
  // closed without a choice; 0 when a link was followed in it, whose topic
  // the window then shows.
  int ShowPopup(std::int32_t id, int x, int y, int lineHeight);

  // Each does nothing and answers false when its move is not available;
  // else moves and answers whether the same move is still available.
  bool GoBack();
  bool GoForward();
  bool GoPrevTopic();
  bool GoNextTopic();
  void GoHome();
  bool CanGoBack() const { return main_.CanGoBack(); }
  bool CanGoForward() const { return main_.CanGoForward(); }
  bool HasPrevTopic() const { return main_.HasPrevTopic(); }
  bool HasNextTopic() const { return main_.HasNextTopic(); }

  // Reads another help file (the interface language changed): both
  // sources empty their histories and go to topic 1000. False when the
  // file is missing or damaged (reported once, the window then empty).
  bool SetHelpFile(const std::string& path);
  // Why the help file could not be read; empty when it was.
  const std::string& FileError() const { return main_.LoadError(); }

  KxHprTxtParag& MainSource() { return main_; }
  KxHprTxtParag& PopupSource() { return popup_; }
  // While the window is open.
  KxHyperText* View() const { return view_.get(); }
  KxButton* Button(int id) const;
  const std::string& Caption(int slot) const { return captions_[static_cast<std::size_t>(slot)]; }
  const platform::RECT& ViewRect() const { return viewRect_; }
  int PopupOffset() const { return popupOffset_; }
  foundation::Language GetLanguage() const { return language_; }
  bool IsOpen() const { return IsAlive(); }
  // The popup while one is shown, else null.
  KxHelpPopup* ActivePopup() const { return activePopup_; }

  // Styles a popup's view; a derived window may give its popups its own.
  virtual void SetPopupStyle(KxView& view);

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 protected:
  // Sets the window up: style, text, place, toolbar, the view's rectangle,
  // the popup offset and an optional view scroll bar.
  virtual void CreateControls();
  // Enables the navigation buttons from the four availability flags.
  virtual void UpdateButtons();
  // Before the view window exists: palette, fonts, alignment, language.
  virtual void SetViewStyle(KxView& view);
  // The eight captions in `language`.
  virtual void SetCaptions(foundation::Language language);
  // Says once per file that it could not be read; the base tells the
  // developer report. A window with a message box shows it there.
  virtual void ReportFileError(const std::string& message);

  // What a derived CreateControls sets.
  platform::RECT windowRect_;
  platform::RECT viewRect_;
  int popupOffset_ = 0;
  KxSuperScrollBar* viewScrollBar_ = nullptr;
  int toolbarFlags_ = 0;
  platform::DWORD extraStyle_ = 0;
  std::string title_;
  std::array<std::string, kCaptionCount> captions_;

 private:
  void OpenFile(const std::string& path);
  void LayoutToolbar();
  // Shows the main source's topic from its first line.
  void ShowCurrent();
  int RunPopup(std::int32_t id, platform::POINT at, int lineHeight);
  void OnHyperTextEvent(int event);
  void OnButton(int id);

  std::unique_ptr<KxFStream> file_;
  KxHprTxtParag main_{nullptr};
  KxHprTxtParag popup_{nullptr};
  std::unique_ptr<KxHyperText> view_;
  std::array<std::unique_ptr<KxButton>, 8> buttons_;
  platform::Window* parent_ = nullptr;
  foundation::Language language_;
  // The view's rectangle as it stood before a showing placed it, so that
  // every showing lays the window out alike.
  platform::RECT viewRectBefore_;
  KxHelpPopup* activePopup_ = nullptr;
  bool errorReported_ = false;
};
