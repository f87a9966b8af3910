// The string and file forms of code 50.

#include "convert/code50/code50.h"

#include <algorithm>
#include <istream>
#include <vector>

#include "convert/controlsequence.h"
#include "convert/convbytes.h"
#include "convert/convfiledriver.h"
#include "convert/paragindexwriter.h"

namespace conv {

namespace {

constexpr unsigned char kParagraphMark = 0xB1;

// Where converted text goes: the output of the text, or of the paragraph
// being indexed. A back-up takes back only what this output's own steps
// wrote as single glyphs since its start or the last control sequence, so
// it can never reach before the output, into a control sequence or into a
// second-font run.
class Output50 {
 public:
  std::string text;

  void Copy(std::string_view bytes) {
    text += bytes;
    replaceable_ = 0;
  }
  void Step(const std::string& step, int backup) {
    // A step takes back at most what the last steps wrote, never more than
    // the text holds.
    const std::size_t asked = backup < 0 ? static_cast<std::size_t>(-static_cast<long long>(backup)) : 0;
    const std::size_t back = std::min({asked, replaceable_, text.size()});
    text.erase(text.size() - back);
    replaceable_ -= back;
    text += step;
    if (step.size() == 1) {
      ++replaceable_;
    } else if (!step.empty()) {
      replaceable_ = 0;
    }
  }
  // A bracketed number still open is closed with the text that holds it.
  std::string Finish(SharedState& shared) {
    if (shared.bracketedNumber) Copy("\\E");
    shared.bracketedNumber = 0;
    replaceable_ = 0;
    return std::move(text);
  }

 private:
  std::size_t replaceable_ = 0;
};

unsigned char Before(std::string_view text, std::size_t i, std::size_t k) {
  return i >= k ? static_cast<unsigned char>(text[i - k]) : ' ';
}

// Walks `text`; with `index` set, each paragraph mark outside a control
// sequence ends an indexed paragraph instead of being converted, and the
// walk stops as soon as the index refuses one. Returns what follows the
// last mark (all of the text without `index`).
std::string Walk50(std::string_view text, ParagIndexWriter* index, SharedState& shared) {
  Output50 out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t control = ControlSequenceLength(text, i);
    if (control > 0) {
      out.Copy(text.substr(i, control));
      i += control;
      continue;
    }
    if (index && ConvByteAt(text, i) == kParagraphMark) {
      if (!index->Add(out.Finish(shared))) return {};
      out = Output50{};
      ++i;
      continue;
    }
    const unsigned char n1 = ConvByteAt(text, i + 1);
    const unsigned char n2 = n1 ? ConvByteAt(text, i + 2) : 0;
    const unsigned char n3 = n2 ? ConvByteAt(text, i + 3) : 0;
    std::string step;
    int backup = 0;
    const int taken = ConvChar50(Before(text, i, 3), Before(text, i, 2), Before(text, i, 1), ConvByteAt(text, i), n1,
                                 n2, n3, step, &backup, shared);
    out.Step(step, backup);
    i += std::clamp<std::size_t>(static_cast<std::size_t>(std::max(taken, 1)), 1, text.size() - i);
  }
  return out.Finish(shared);
}

void Begin(SharedState& shared) {
  shared.joining = 0;
  shared.bracketedNumber = 0;
  shared.lastPrev3 = ' ';
}

}  // namespace

int ConvString50(std::string_view source, std::string& destination, SharedState& shared) {
  ConvFile50(source.substr(0, source.find('\0')), destination, ParagIndexMode::TextOnly, shared);
  return static_cast<int>(destination.size());
}

ConvFileStatus ConvFile50(std::string_view input, std::string& output, ParagIndexMode mode, SharedState& shared,
                          const std::function<void()>& progress) {
  ConvTickPerWindow(input.size(), progress);
  Begin(shared);
  ParagIndexWriter writer;
  const bool index = mode == ParagIndexMode::MakeIndex;
  std::string rest = Walk50(input, index ? &writer : nullptr, shared);
  if (!index) {
    output = std::move(rest);
    return ConvFileStatus::Ok;
  }
  output = writer.Finish();
  if (writer.Status() != ConvFileStatus::Ok) {
    output.clear();
    return writer.Status();
  }
  output += rest;
  return ConvFileStatus::Ok;
}

ConvFileStatus ConvFile50(std::istream& input, std::ostream& output, ParagIndexMode mode,
                          const std::function<void()>& progress) {
  SharedState shared;
  return ConvFileOnStreams(input, output, [&](std::string_view text, std::string& out) {
    return ConvFile50(text, out, mode, shared, progress);
  });
}

long CountParagraphs50(std::istream& input) {
  const std::istream::pos_type start = input.tellg();
  std::string text;
  ConvReadAll(input, text);
  long count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t control = ControlSequenceLength(text, i);
    if (control > 0) {
      i += control;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) == kParagraphMark) ++count;
    ++i;
  }
  input.clear();
  input.seekg(start);
  return count;
}

}  // namespace conv
