#pragma once
// What the two editor items share: the editor's whole state while their
// page is hidden (text block, caret, selection, options, colours, font,
// sizes), margins and frame, the two scroll-bar items, the listeners of
// WM_EDITOR_NOTIFY, and the operations that go to the live editor window
// when there is one.
#include <array>
#include <cstdint>
#include <string>

#include "edit/editor/editorhost.h"
#include "edit/editor/editorstate.h"
#include "edit/editor/sharedletters.h"
#include "foundation/kxcolor.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxEditWin;
class KxTabScrollBar;

namespace edit {

struct Margins {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class EditorItem : public KxTabItem, public EditorHost {
 public:
  EditorItem(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
             KxTabScrollBar* vertical, KxTabScrollBar* horizontal, int frameStyle, bool singleLine, bool leftToRight,
             KxColor background, KxColor text);
  ~EditorItem() override;

  // Listeners: {window, mask}, or an item whose window receives the events.
  int AddInform(platform::Window* target, std::uint16_t mask);
  int AddInform(KxTabItem* target, std::uint16_t mask);
  // WM_EDITOR_NOTIFY (wParam the event, lParam this item) to the listeners
  // whose mask shares a bit with it.
  void Inform(int event);

  // EditorHost.
  void InformListeners(int event) override { Inform(event); }
  KxTabScrollBar* VerticalBarItem() const override { return vbar_; }
  KxTabScrollBar* HorizontalBarItem() const override { return hbar_; }

  // To the live window; 0 (or nothing) without one.
  int Copy();
  int Cut();
  int Paste();
  int Clear();
  int SendKey(int key);
  int GetText(char* buffer, int size);
  int GetSelText(char* buffer, int size);
  int GetMarkupText(char* buffer, int size, bool selectionOnly);
  int Find(const char* text, bool wrap);
  int Replace(const char* find, const char* replacement);
  int ReplaceAll(const char* find, const char* replacement);
  // The same with the letters the texts' shared glyphs were put in as
  // (KxEditor::Find).
  int Find(const LetteredText& text, bool wrap);
  int Replace(const LetteredText& find, const LetteredText& replacement);
  int ReplaceAll(const LetteredText& find, const LetteredText& replacement);
  // The text with the letters its shared glyphs were put in as; nothing
  // without a window.
  LetteredText GetLetteredText();
  void SelectAll();
  int SetAvoidRect(int left, int top, int right, int bottom);

  // Kept by the item, and passed to the live window.
  void SetColors(KxColor text, KxColor background);
  void SetSelColors(KxColor text, KxColor background);
  void SetFont(int font);
  void SetDragCursor(int id);
  bool SetMargins(int left, int right, int top, int bottom);
  foundation::Language GetLanguage() const {
    return st_.language == Keyboard::Latin ? foundation::Language::English : foundation::Language::Persian;
  }

  bool HasFocus() override;

  // The window's side of attach and detach: the state goes to the editor
  // with the text block, and comes back.
  EditorState TakeState();
  void ReturnState(EditorState state, const Margins& margins);
  const Margins& GetMargins() const { return margins_; }
  int FrameStyle() const { return frameStyle_; }
  const EditorState& State() const { return st_; }
  // The profile values both items keep (table B; the notepad's item keeps
  // no more), written under the item's name: when the item goes, and
  // whenever its owner changed an option the user chose, so that the
  // choice outlasts a run that is killed.
  void WriteCommonProfile() const;

 protected:
  KxEditWin* Window() const;
  // The values WriteCommonProfile writes, read back.
  void ReadCommonProfile(bool leftToRightDefault);
  void SetupScrollBars();

  EditorState st_;
  Margins margins_;
  int frameStyle_;
  KxTabScrollBar* vbar_;
  KxTabScrollBar* hbar_;
  toolkit::InformList listeners_;
};

// Profile values are outside input: a font number, size or margin out of
// range is taken as its default.
int ClampProfileFont(int font);

}  // namespace edit
