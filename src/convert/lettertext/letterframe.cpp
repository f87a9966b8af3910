#include "convert/lettertext/letterframe.h"

#include <algorithm>
#include <vector>

#include "convert/convbytes.h"
#include "convert/convfiledriver.h"
#include "convert/findcharindex.h"
#include "convert/lettertext/lettertables.h"
#include "convert/markupcodetable.h"

namespace conv {

namespace {

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// The look-behind of the file form: the bytes the steps and verbatim blocks
// took, markup left out.
struct Registers {
  unsigned char p1 = ' ', p2 = ' ', p3 = ' ';
  void Push(unsigned char b) {
    p3 = p2;
    p2 = p1;
    p1 = b;
  }
};

class LetterWalk {
 public:
  LetterWalk(std::string_view text, std::string& out, LetterForm form, const LetterCode& code, SharedState& shared)
      : text_(text), out_(out), form_(form), code_(code), shared_(shared), floor_(out.size()) {}

  void Run() {
    shared_.joiningLetters = 0;
    shared_.letterHistory = 0;
    shared_.letterNumberMode = 0;
    shared_.letterFaceStart = 1;
    while (pos_ < text_.size()) {
      if (At(pos_) == '\\' && Backslash()) continue;
      if (CopyAfterX()) continue;
      Step();
    }
  }

 private:
  unsigned char At(std::size_t i) const { return ConvByteAt(text_, i); }

  // The k-th byte after the current one, 0 once an earlier one is 0.
  unsigned char Ahead(int k) const {
    for (int j = 1; j < k; ++j) {
      if (At(pos_ + static_cast<std::size_t>(j)) == 0) return 0;
    }
    return At(pos_ + static_cast<std::size_t>(k));
  }
  unsigned char Behind(std::size_t k) const { return pos_ >= k ? At(pos_ - k) : ' '; }

  // Copied output is never taken back by a later step.
  void Copied() {
    floor_ = out_.size();
    starts_.clear();
  }

  // A back-up replaces the output of earlier steps: it takes back at most
  // `bytes`, and only whole step outputs, so that a rule whose neighbours
  // were written otherwise than it expects cannot cut a face run, a number
  // object or a glyph in two.
  void TakeBack(int bytes) {
    if (bytes <= 0) return;
    const std::size_t want = out_.size() - std::min(static_cast<std::size_t>(bytes), out_.size() - floor_);
    const auto from = std::lower_bound(starts_.begin(), starts_.end(), want);
    out_.resize(from == starts_.end() ? out_.size() : *from);
    starts_.erase(from, starts_.end());
  }

  // A back-up reaches a few bytes back (14 at most), so only the starts
  // near the end of the output are kept: the walk's memory follows its
  // output, not the number of steps (a text of paragraph marks writes
  // nothing). Without a start there, less is taken back, never more.
  // Steps that wrote nothing share their start with the next one.
  void NoteStart() {
    if (!starts_.empty() && starts_.back() == out_.size()) return;
    starts_.push_back(out_.size());
    if (starts_.size() > 2 * kKeptBytes) {
      const std::size_t horizon = out_.size() > kKeptBytes ? out_.size() - kKeptBytes : 0;
      starts_.erase(starts_.begin(), std::lower_bound(starts_.begin(), starts_.end(), horizon));
    }
  }
  static constexpr std::size_t kKeptBytes = 256;

  // Markup, a title block's ends, a verbatim block: true when handled.
  bool Backslash() {
    const std::size_t markup = MarkupPassThrough(text_, pos_, out_, UnknownMarkup::NotMarkup);
    if (markup > 0) {
      pos_ += markup;
      Copied();
      return true;
    }
    const unsigned char second = At(pos_ + 1);
    if (second == 'Y') {
      out_ += "\\ac";
      title_ = true;
    } else if (second == 'E' && title_) {
      title_ = false;
      const bool paragraph = code_.titleEndSeesParagraph && At(pos_ + 3) == 0xB1;
      if (form_ == LetterForm::String && !paragraph) out_ += "\r\n";
    } else if (second == '[' && form_ == LetterForm::File) {
      Verbatim();
      return true;
    } else {
      return false;
    }
    pos_ += 2;
    Copied();
    return true;
  }

  // A verbatim block is copied up to "\]"; an unclosed one to the end.
  void Verbatim() {
    const std::size_t end = text_.find("\\]", pos_ + 2);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    for (std::size_t i = pos_ + 2; i < stop; ++i) {
      out_.push_back(text_[i]);
      registers_.Push(At(i));
      UpdateLetterJoining(text_.substr(i, 1), shared_.joiningLetters);
    }
    pos_ = end == std::string_view::npos ? text_.size() : end + 2;
    Copied();
  }

  bool CopyAfterX() {
    if (!code_.copyAfterX || form_ != LetterForm::String || pos_ == 0) return false;
    const unsigned char before = At(pos_ - 1), c = At(pos_);
    if ((before != 'x' && before != 'X') || !(IsAsciiLetter(c) || c >= 0x80)) return false;
    out_.push_back(static_cast<char>(c));
    ++pos_;
    return true;
  }

  void Step() {
    LetterContext ctx{};
    if (form_ == LetterForm::String) {
      ctx.p1 = Behind(1);
      ctx.p2 = Behind(2);
      ctx.p3 = Behind(3);
    } else {
      ctx.p1 = registers_.p1;
      ctx.p2 = registers_.p2;
      ctx.p3 = registers_.p3;
    }
    ctx.c = At(pos_);
    ctx.n1 = Ahead(1);
    ctx.n2 = Ahead(2);
    ctx.n3 = Ahead(3);
    std::string piece;
    int backup = 0;
    int consumed = code_.step(ctx, piece, backup, shared_);
    // A step that takes nothing (code 49's first) does so once.
    if (consumed <= 0) consumed = stalledAt_ == pos_ ? 1 : 0;
    stalledAt_ = consumed == 0 ? pos_ : std::string_view::npos;
    const std::size_t taken = std::min(static_cast<std::size_t>(consumed), text_.size() - pos_);
    const std::string_view bytes = text_.substr(pos_, taken);
    UpdateLetterJoining(bytes, shared_.joiningLetters);
    for (const char b : bytes) registers_.Push(static_cast<unsigned char>(b));
    TakeBack(backup);
    NoteStart();
    out_ += piece;
    pos_ += taken;
  }

  std::string_view text_;
  std::string& out_;
  LetterForm form_;
  const LetterCode& code_;
  SharedState& shared_;
  std::size_t floor_;
  std::vector<std::size_t> starts_;  // where the outputs of the steps since floor_ begin
  std::size_t pos_ = 0;
  std::size_t stalledAt_ = std::string_view::npos;
  bool title_ = false;
  Registers registers_;
};

}  // namespace

void WalkLetterText(std::string_view text, std::string& out, LetterForm form, const LetterCode& code,
                    SharedState& shared) {
  LetterWalk(text, out, form, code, shared).Run();
}

int ConvertLetterString(std::string_view source, std::string& destination, const LetterCode& code,
                        SharedState& shared) {
  destination.clear();
  WalkLetterText(source.substr(0, source.find('\0')), destination, LetterForm::String, code, shared);
  if (code.finish) code.finish(destination, shared);
  return static_cast<int>(destination.size());
}

int ConvertLetterFile(std::string_view file, std::string& destination, const LetterCode& code, SharedState& shared,
                      const std::function<void()>& progress) {
  ConvTickPerWindow(file.size(), progress);
  destination.assign(code.fileStart);
  WalkLetterText(file, destination, LetterForm::File, code, shared);
  if (code.finish) code.finish(destination, shared);
  return static_cast<int>(destination.size());
}

LetterStep::LetterStep(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared)
    : x_(ctx),
      out_(out),
      backup_(backup),
      shared_(shared),
      joined_(shared.joiningLetters != 0),
      history_(shared.letterHistory) {
  backup = 0;
  shared.letterHistory = ctx.p3;
}

void LetterStep::Put(unsigned char glyph) const { ConvPut(out_, glyph); }

unsigned char LetterStep::ByLookBehind(const std::array<unsigned char, 2>& forms, std::string_view joiners,
                                       std::string_view transparent) const {
  const bool see = ConvInList(transparent, x_.p3);
  const bool joined = (ConvInList(joiners, x_.p3) && !see) || (see && ConvInList(joiners, history_));
  return forms[joined ? 1 : 0];
}

int LetterStep::DigitCount() const { return 1 + (IsDigit(x_.n1) ? 1 + (IsDigit(x_.n2) ? 1 : 0) : 0); }

void UpdateLetterJoining(std::string_view consumed, int& flag) {
  const LetterTables& t = LetterText();
  for (const char ch : consumed) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 || ConvInList(kJoiningFlagSigns, b)) flag = ConvInList(t.joiningSet, b) ? 1 : 0;
  }
  if (!consumed.empty() && ConvInList(kJoiningClearers, static_cast<unsigned char>(consumed.back()))) {
    flag = 0;
  }
}

void SelectFace(std::string& out, int face) { out += "\\FA" + std::to_string(face) + "@"; }

void PutRun(std::string& out, int face, std::initializer_list<unsigned char> glyphs) {
  SelectFace(out, face);
  for (const unsigned char g : glyphs) ConvPut(out, g);
  SelectFace(out, 9);
}

}  // namespace conv
