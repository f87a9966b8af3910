#include "pages/notepad/kxeditbuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "marks/markfile.h"

namespace {

constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;
constexpr std::uint8_t kParagraphMark = 0xB1;

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

}  // namespace

KxEditBuffer::KxEditBuffer(std::string section, Direction direction, platform::Profile& profile,
                           pages::NotesConverter& converter)
    : leftToRight_(direction == Direction::LeftToRight),
      block_(kInitialCapacity, '\0'),
      section_(std::move(section)),
      profile_(profile),
      converter_(converter) {
  LoadState();
}

KxEditBuffer::~KxEditBuffer() { StoreState(); }

void KxEditBuffer::LoadState() {
  reverseLines_ = profile_.GetInt(section_, "Revers", 0) != 0;
  lastLetter_ = static_cast<std::uint8_t>(profile_.GetInt(section_, "LastPrevLeter", 0));
  fileName_ = profile_.GetString(section_, "EditorFileName", "Untitled");
  caret_ = profile_.GetInt(section_, "CaretBufPtr", 0);
  selEnd_ = profile_.GetInt(section_, "EndSelPtr", -1);
  fileType_ = profile_.GetInt(section_, "Format", kFirstFileType);
  startLine_ = profile_.GetInt(section_, "StartLine", 0);
  selStart_ = profile_.GetInt(section_, "nStartSelPtr", -1);
  // The profile is outside input and the text starts empty each run.
  if (fileType_ < kFirstFileType || fileType_ > kLastFileType) fileType_ = kFirstFileType;
  if (fileName_.empty()) fileName_ = "Untitled";
  startLine_ = std::max(startLine_, 0);
  ClampPositions();
}

void KxEditBuffer::StoreState() {
  profile_.WriteInt(section_, "FileSave", saved_ ? 1 : 0);
  profile_.WriteString(section_, "EditorFileName", "Untitled");
  profile_.WriteInt(section_, "EndSelPtr", selEnd_);
  profile_.WriteInt(section_, "Format", fileType_);
  profile_.WriteInt(section_, "Revers", reverseLines_ ? 1 : 0);
  profile_.WriteInt(section_, "LastPrevLeter", lastLetter_);
  profile_.WriteInt(section_, "nStartSelPtr", selStart_);
  profile_.WriteInt(section_, "StartLine", startLine_);
  if (!saved_) caret_ = 0;
  profile_.WriteInt(section_, "CaretBufPtr", caret_);
}

void KxEditBuffer::ClampPositions() {
  const int last = length_ - 1;
  caret_ = std::clamp(caret_, 0, last);
  const bool selOk = selStart_ >= 0 && selEnd_ >= 0 && selStart_ <= last && selEnd_ <= last;
  if (!selOk) selStart_ = selEnd_ = -1;
}

void KxEditBuffer::SetCaret(int caret) {
  caret_ = caret;
  ClampPositions();
}

void KxEditBuffer::SetSelection(int start, int end) {
  selStart_ = start;
  selEnd_ = end;
  ClampPositions();
}

bool KxEditBuffer::Reserve(int n) {
  if (n < 0 || n > INT_MAX - length_ - 1) return false;
  const int need = length_ + n;
  const int capacity = GetCapacity();
  if (capacity - kGrowStep < need && need <= capacity) return true;
  const long long rounded = (static_cast<long long>(need) + kGrowStep - 1) / kGrowStep * kGrowStep;
  if (rounded > INT_MAX) return false;
  // Grow in memory: the old block stays whole until the new one holds the text,
  // so a failed allocation loses nothing.
  try {
    std::vector<char> grown(static_cast<std::size_t>(rounded), '\0');
    std::memcpy(grown.data(), block_.data(), static_cast<std::size_t>(length_));
    block_ = std::move(grown);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool KxEditBuffer::InsertText(const char* text, Lines lines) {
  if (!text || !*text) return false;
  std::string piece(text);
  if (lines == Lines::Reversed) ReverseLines(piece);
  if (piece.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int n = static_cast<int>(piece.size());
  if (!Reserve(n)) return false;
  ClampPositions();
  char* at = block_.data() + caret_;
  std::memmove(at + n, at, static_cast<std::size_t>(length_ - caret_));
  std::memcpy(at, piece.data(), piece.size());
  length_ += n;
  caret_ += n;
  selStart_ = selEnd_ = -1;
  saved_ = false;
  return true;
}

std::string KxEditBuffer::GetFileName(bool withFolder) const {
  if (withFolder) return fileName_;
  const auto cut = fileName_.find_last_of("\\/");
  return cut == std::string::npos ? fileName_ : fileName_.substr(cut + 1);
}

int KxEditBuffer::GetConvCode(int fileType, Way way) {
  struct Codes {
    int type, import, exportCode;
  };
  static constexpr Codes kTable[] = {
      {4097, 56, 56}, {4098, 32, 45}, {4099, 82, 53}, {4100, 1, 38},  {4101, 70, 51}, {4102, 25, 43},
      {4103, 19, 42}, {4104, 8, 40},  {4105, 90, 55}, {4108, 28, 44}, {4109, 83, 54},
  };
  const int type = static_cast<std::uint16_t>(fileType);
  for (const Codes& c : kTable)
    if (c.type == type) return way == Way::Import ? c.import : c.exportCode;
  return kCopyCode;
}

bool KxEditBuffer::ReverseLines(std::string& s) {
  if (s.empty()) return false;
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = start;
    while (end < s.size() && !(Byte(s[end]) == kCR && end + 1 < s.size() && Byte(s[end + 1]) == kLF)) ++end;
    std::reverse(s.begin() + static_cast<std::ptrdiff_t>(start), s.begin() + static_cast<std::ptrdiff_t>(end));
    start = end + 2;  // past the CR LF, or past the end
  }
  return true;
}

bool KxEditBuffer::ReorderLatinRuns(std::string& s) {
  auto inRun = [](std::uint8_t b) { return IsLatinLetter(b) || IsLatinPunct(b) || IsDigit(b) || b == 0x20; };
  std::string out;
  out.reserve(s.size());
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.size());
  std::ptrdiff_t w = 0, run = -1, pending = -1;
  auto writeRunReversed = [&](std::ptrdiff_t endExclusive) {
    for (std::ptrdiff_t k = endExclusive - 1; k >= run; --k) out += s[static_cast<std::size_t>(k)];
    w = endExclusive;
    run = -1;
  };
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const std::uint8_t b = Byte(s[static_cast<std::size_t>(i)]);
    if (run == -1) {
      if (pending == -1 && (IsLatinPunct(b) || IsDigit(b) || b == 0x20)) pending = i;
      if (IsLatinLetter(b)) {
        run = pending != -1 ? pending : i;
        pending = -1;
        if (run > w) out.append(s, static_cast<std::size_t>(w), static_cast<std::size_t>(run - w));
        w = run;
      }
      if (IsRtlChar(b) || b == kCR || b == kLF || b == kParagraphMark) pending = -1;
    } else if (!inRun(b)) {
      writeRunReversed(i);
    }
  }
  if (run != -1) writeRunReversed(n);
  out.append(s, static_cast<std::size_t>(w), std::string::npos);
  s = std::move(out);
  return true;
}

bool KxEditBuffer::WriteFile(const std::string& path, int fileType, Lines lines) const {
  const int code = GetConvCode(fileType, Way::Export);
  std::string copy(block_.data(), static_cast<std::size_t>(length_ - 1));
  if (!leftToRight_ && !ReorderLatinRuns(copy)) return false;
  std::string out;
  if (code == kCopyCode) {
    out = std::move(copy);
  } else if (lines == Lines::Reversed) {
    std::optional<std::string> converted = converter_.ConvertText(code, copy);
    if (!converted) return false;
    out = converted->substr(0, converted->find('\0'));
    ReverseLines(out);
  } else {
    std::optional<std::string> converted = converter_.ConvertDocument(code, copy);
    if (!converted) return false;
    out = std::move(*converted);
  }
  return marks::ReplaceFile(path, out);
}

bool KxEditBuffer::SaveAs(const std::string& path, int fileType, Lines lines) {
  if (!WriteFile(path, fileType, lines)) return false;
  fileName_ = path;
  reverseLines_ = lines == Lines::Reversed;
  fileType_ = fileType;
  saved_ = true;
  return true;
}

bool KxEditBuffer::Save() {
  if (!WriteFile(fileName_, fileType_, reverseLines_ ? Lines::Reversed : Lines::AsIs)) return false;
  saved_ = true;
  return true;
}

bool KxEditBuffer::IsLatinPunct(std::uint8_t b) {
  return (b >= 0x18 && b <= 0x1F) || (b >= 0x21 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) ||
         (b >= 0x7B && b <= 0x7F);
}

bool KxEditBuffer::IsLatinLetter(std::uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool KxEditBuffer::IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

bool KxEditBuffer::IsRtlChar(std::uint8_t b) {
  return (b >= 0x01 && b <= 0x07) || b == 0x0B || b == 0x0C || b == 0x0E || b == 0x0F || (b >= 0x12 && b <= 0x17) ||
         b == 0x7E || (b >= 0x80 && b <= 0xAF) || (b >= 0xE2 && b <= 0xFE);
}
