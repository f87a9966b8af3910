#pragma once
// What the notepad's small dialogs (find, replace, options) share: a
// captionless modal window drawn from its skin table in the interface
// language, one tab with one page that holds the controls, a drag handle
// over the strip at the top, Alt+F4 swallowed and Tab moving the focus.
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "skins/skin.h"

class KxDragFrame;
class KxItemBank;
class KxImage;
class KxTab;
class KxTabButton;
class KxTabPage;

namespace pages {

class NoteDialog : public platform::Dialog {
 public:
  ~NoteDialog() override;

  // Runs the dialog centred on the screen; its end code.
  int Run();

  KxTab* Tab() const { return tab_.get(); }
  KxTabPage* Page() const { return page_; }

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 protected:
  // `table` names the skin table, `tabName` the tab (its profile section).
  NoteDialog(KxItemBank& bank, platform::Window* parent, const char* table, const char* tabName);

  KxItemBank& Bank() const { return bank_; }
  const skins::Skin& Skin() const { return *skin_; }
  KxImage* Piece(const std::string& name) const;
  platform::RECT Place(const std::string& name) const;
  // A button with the faces "<name>.normal" ... at the place `name`;
  // `tip` an entry of the interface table.
  KxTabButton* AddButton(const char* name, int command, int itemId, int tip);

  // Button releases (event 2) and presses of the page's buttons.
  virtual void OnButton(int event, int command) = 0;
  // A key the dialog uses itself: true when used.
  virtual bool OnKey(unsigned key) = 0;
  // Other messages of the dialog's window.
  virtual platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam);
  // The item that takes the focus when the dialog opens.
  virtual void FocusFirst();

 private:
  KxItemBank& bank_;
  platform::Window* parent_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  KxTabPage* page_ = nullptr;
  int width_ = 0, height_ = 0;
  bool focusOnShow_ = false;
};

// Whether only Ctrl of Ctrl, Alt and Shift is held.
bool CtrlOnly();

}  // namespace pages
