#pragma once
// The brief of one book: a small captionless window that says what the
// book is about, a button that copies a text about the book into the notes,
// and one that opens the book's entry in the about-the-program box.
//
// The brief files are outside input: an index record of {u32 offset, i16
// length} per book, and the texts. A negative length counts as none, and
// a text is read only as far as its file goes; a missing file gives an
// empty brief.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pages/reading/readingcommands.h"
#include "platform/dialog.h"

class KxDragFrame;
class KxItemBank;
class KxTab;
class KxTabStatic;

namespace skins {
class Skin;
}

class KxBookBrief : public platform::Dialog {
 public:
  static constexpr int kClosed = 8, kAbout = 100;
  using enum pages::reading::ReadingCommand;
  static constexpr int kWidth = 331, kHeight = 265;

  KxBookBrief(KxItemBank* bank, platform::Window* parent);
  ~KxBookBrief() override;

  // Runs the window for `book` (0..74): kClosed, or kAbout after "Go to
  // 'About'".
  int ShowBrief(int book);
  // The about box's entry of the book after kAbout (a signed byte), else -1.
  int GetAboutEntry() const { return aboutEntry_; }
  const std::string& Text() const { return text_; }

  // The text of `book` through an index file and a text file (the brief's
  // or the notes text's); empty when there is none.
  static std::string ReadText(const std::string& indexFile, const std::string& textFile, int book);
  // The book's byte of the about-entry table; -1 when there is none.
  static int ReadAboutEntry(const std::string& file, int book);

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  void Command(int command);
  std::string FileName(int persian, int other) const;

  KxItemBank* bank_;
  platform::Window* parent_;
  std::unique_ptr<skins::Skin> skin_;
  std::unique_ptr<KxDragFrame> drag_;
  std::unique_ptr<KxTab> tab_;
  KxTabStatic* textItem_ = nullptr;
  std::string text_;
  int aboutEntry_ = -1;
  int book_ = 0;
  int requested_ = 0;
};
