#pragma once
// The about box: a captionless 800 x 600 box with one long text under two
// link buttons. About the maker (the main window's command 1 and key C),
// the left button opens the maker's web site and the right one starts a
// letter to the maker; about the program (the about-the-program dialog's
// "About Tavel"), both open the library's page on the site in the
// interface language. A link in the text with id 100000 opens the maker's
// home page, any other id goes to that paragraph. The box prints its
// printing file whole and copies its selection into the notes.
#include <memory>
#include <optional>
#include <string>

#include "foundation/language.h"
#include "platform/dialog.h"
#include "shell/kxapppage.h"

class KxItemBank;
class KxParagraph;
class KxTab;
class KxTabButton;
class KxTabView;

namespace skins {
class Skin;
}

class KxAboutZendar : public platform::Dialog, public KxAppPage {
 public:
  static constexpr int kWidth = 800, kHeight = 600;
  enum Mode : int { kMaker = 0, kProgram = 1 };
  enum Command : int { kLeftLink = 3, kRightLink = 4, kReturn = 109, kPrint = 110, kHelp = 111, kToNotes = 112 };
  // The sense id of a link that opens the maker's home page.
  static constexpr int kHomeLink = 100000;

  KxAboutZendar(KxItemBank* bank, platform::Window* parent, int mode);
  ~KxAboutZendar() override;

  // Runs the box modally over its parent.
  int Run();

  int Mode() const { return mode_; }
  KxTabView* View() const { return view_; }
  KxTab* Tab() const { return tab_.get(); }
  KxTabButton* LinkButton(bool right) const { return links_[right ? 1 : 0]; }
  const skins::Skin* Skin() const { return skin_.get(); }
  // The data files of the box in `mode` and `language`: its skin, its shown
  // text and its printing file.
  static int SkinFile(int mode, foundation::Language language);
  static int TextFile(int mode, foundation::Language language);
  static int PrintFile(int mode, foundation::Language language);

  // A printing file whole, up to its first zero byte; nothing when it
  // cannot be opened.
  static std::optional<std::string> ReadPrintFile(const std::string& path);

  // The link buttons' targets.
  void OpenLink(int command);
  // A link of the text was clicked: its sense id.
  void FollowLink(int id);
  // The copy of the view's selection into the notes, with the copy's limit
  // and its message when the notes could not take it all.
  void CopyToNotes();

  // KxAppPage: the box prints its printing file whole.
  int GetExportKind(int& hasSelection) override;
  std::optional<std::string> GetAllText(int footnotes) override;

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void CreateControls();
  void SetupView();
  void OnTabCommand(int event, int command);
  std::string DataFile(int number) const;

  KxItemBank* bank_;
  platform::Window* parent_;
  int mode_;
  foundation::Language language_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<skins::Skin> faces_;
  std::unique_ptr<KxParagraph> source_;
  std::unique_ptr<KxTab> tab_;
  KxTabView* view_ = nullptr;
  KxTabButton* links_[2] = {};
  // Where the box was put: a move off its top edge comes back here.
  platform::RECT placed_{};
  bool focusOnShow_ = false;
};
