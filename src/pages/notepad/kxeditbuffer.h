// The notes document: one growing block of 8-bit text with the caret, the
// selection, the current file's name and type, and the editor's flags. Only
// the state is kept across runs (in the profile); the text never is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "pages/notepad/notesconverter.h"

class KxEditBuffer {
 public:
  static constexpr int kInitialCapacity = 100;
  static constexpr int kGrowStep = 16384;
  static constexpr int kFirstFileType = 4097;
  static constexpr int kLastFileType = 4109;
  static constexpr int kCopyCode = 56;

  enum class Direction { RightToLeft = 0, LeftToRight = 1 };
  enum class Lines { AsIs = 0, Reversed = 1 };
  enum class Way { Export = 0, Import = 1 };

  KxEditBuffer(std::string section, Direction direction, platform::Profile& profile, pages::NotesConverter& converter);
  ~KxEditBuffer();
  KxEditBuffer(const KxEditBuffer&) = delete;
  KxEditBuffer& operator=(const KxEditBuffer&) = delete;

  void LoadState();
  void StoreState();
  bool InsertText(const char* text, Lines lines);
  bool Reserve(int n);
  std::string GetFileName(bool withFolder) const;
  static int GetConvCode(int fileType, Way way);
  static bool ReverseLines(std::string& s);
  static bool ReorderLatinRuns(std::string& s);
  bool WriteFile(const std::string& path, int fileType, Lines lines) const;
  bool SaveAs(const std::string& path, int fileType, Lines lines);
  bool Save();

  static bool IsLatinPunct(std::uint8_t b);
  static bool IsLatinLetter(std::uint8_t b);
  static bool IsDigit(std::uint8_t b);
  static bool IsRtlChar(std::uint8_t b);

  const char* GetText() const { return block_.data(); }
  int GetLength() const { return length_; }
  int GetCapacity() const { return static_cast<int>(block_.size()); }
  int GetCaret() const { return caret_; }
  int GetSelStart() const { return selStart_; }
  int GetSelEnd() const { return selEnd_; }
  int GetStartLine() const { return startLine_; }
  int GetFileType() const { return fileType_; }
  bool GetReverseLines() const { return reverseLines_; }
  std::uint8_t GetLastLetter() const { return lastLetter_; }
  bool IsSaved() const { return saved_; }
  bool IsLeftToRight() const { return leftToRight_; }

  // Positions outside the text are brought back into it.
  void SetCaret(int caret);
  void SetSelection(int start, int end);
  void SetSaved(bool saved) { saved_ = saved; }

 private:
  void ClampPositions();

  bool leftToRight_;
  bool saved_ = true;
  bool reverseLines_ = false;
  std::uint8_t lastLetter_ = 0;
  std::string fileName_ = "Untitled";
  std::vector<char> block_;  // its size is the capacity
  int length_ = 1;           // NUL included
  int caret_ = 0;
  int selEnd_ = -1;
  int fileType_ = kFirstFileType;
  int startLine_ = 0;
  int selStart_ = -1;
  std::string section_;
  platform::Profile& profile_;
  pages::NotesConverter& converter_;
};
