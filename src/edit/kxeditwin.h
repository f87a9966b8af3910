#pragma once
// The pooled window of the two editor items (types 3 and 17): it owns one
// text editor as its only child, moves the editor state between the item
// and the editor on attach and detach, forwards the items' operations,
// draws the frame and background around the editor, and turns the text
// into the program's two-letter markup for exports.
#include <memory>
#include <string>
#include <string_view>

#include "edit/editoritem.h"
#include "edit/editor/kxeditor.h"
#include "platform/window.h"

class KxEditWin : public platform::Window {
 public:
  static constexpr int kEditorId = 100;

  KxEditWin();
  ~KxEditWin() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

  // Forwarded to the editor.
  int InsertText(const char* text, bool reverseLines);
  int Copy();
  int Cut();
  int Clear();
  int Paste();
  void SetLanguageLatin();
  void SetLanguageFarsi();
  bool GetModify() const;
  int Find(const char* text, bool wrap);
  int Find(const edit::LetteredText& text, bool wrap);
  edit::LetteredText GetLetteredText() const;
  int GetText(char* buffer, int size) const;
  void GetCaretPos(int& column, int& line) const;
  int GetSelText(char* buffer, int size) const;
  int LoadFile(const char* name, int code, bool reverseLines);
  int SaveFile(const char* name, int code, bool reverseLines, KxEditor::FileForm form = KxEditor::FileForm::TypesOwn,
               edit::Unkept unkept = edit::Unkept::Dropped);
  void NewFile();
  int SendKey(int key);
  int Replace(const char* find, const char* replacement);
  int Replace(const edit::LetteredText& find, const edit::LetteredText& replacement);
  int ReplaceAll(const char* find, const char* replacement);
  int ReplaceAll(const edit::LetteredText& find, const edit::LetteredText& replacement);
  void SelectAll();
  int SetBufferScope(int n);
  void SetDragCursor(int id);
  int SetAvoidRect(int left, int top, int right, int bottom);
  void SetColors(KxColor text, KxColor background);
  void SetSelColors(KxColor text, KxColor background);
  void SetFont(int font);
  bool HasFocus() const;

  // The whole text, or the selection, in the two-letter markup (code 46):
  // its length without the closing zero; copied with the zero when `size`
  // is at least that length (the caller's buffer holds one more).
  int GetMarkupText(char* buffer, int size, bool selectionOnly);
  // The runs of `text` wrapped in face, size and spacing codes chosen by
  // the font number.
  static std::string MakeMarkup(std::string_view text, int font);
  bool SetMargins(int left, int right, int top, int bottom);
  void SetWordWrap(bool on);

  KxEditor* Editor() const { return editor_.get(); }
  const platform::RECT& InnerRect() const { return inner_; }

 private:
  void OnAttach(KxTabItem* item);
  void OnDetach(KxTabItem* item);
  void Layout();
  int FrameWidth() const { return frameStyle_ == 1 ? 1 : frameStyle_ == 2 ? 2 : 0; }
  void PaintBackground(platform::DC* dc);

  bool wordWrap_ = true;
  int font_ = KxEditor::kDefaultFont;
  edit::Margins margins_;
  int frameStyle_ = 0;
  KxColor background_{255, 255, 255};
  platform::RECT inner_{};
  std::unique_ptr<KxEditor> editor_;
};
