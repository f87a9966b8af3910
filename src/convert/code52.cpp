/*
 * Turns letter text into screen glyph bytes, choosing a letter's form from its neighbours. Walk52
 * copies control sequences through unchanged and gives the other bytes to ConvChar52, which looks
 * up to two bytes ahead, appends glyphs and returns how many bytes it used. The joining flag in
 * SharedState links the steps: ConvChar52 reads it, and Walk52 updates it afterwards from the last
 * byte consumed. ConvFile52 resets that state for each text and, in index mode, gathers the output
 * by paragraph in a ParagIndexWriter.
 */
#include "convert/code52.h"

#include <istream>
#include <vector>

#include "convert/controlsequence.h"
#include "convert/convbytes.h"
#include "convert/convfiledriver.h"
#include "convert/findcharindex.h"
#include "convert/paragindexwriter.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

constexpr unsigned char kParagraphMark = 0xB1;

// The joining flag after a step, from the last byte it consumed.
void UpdateJoining(const Code52Tables& t, unsigned char last, SharedState& shared) {
  // A byte from 0x80 up decides the flag by itself. A joining mark leaves it alone, so a letter
  // after a letter and its mark still joins; other low bytes clear it.
  if (last >= 0x80) {
    shared.joining = ConvInList(t.joiningGlyphs, last) ? 1 : 0;
  } else if (!ConvInList(t.joiningMarks, last)) {
    shared.joining = 0;
  }
}

// "\G" sets the language flags by its parameter byte, raw or escaped.
void SwitchLanguage(std::string_view text, std::size_t pos, int* arabic, int* english) {
  const auto parameter = ControlParameter(text, pos, 2);
  if (!parameter) return;
  // 2 leaves the Arabic flag as it was, and ConvChar52 tests English first, so English wins while
  // both are set. Other values change nothing.
  if (*parameter == 0) {
    *arabic = 0;
    *english = 0;
  } else if (*parameter == 1) {
    *arabic = 1;
    *english = 0;
  } else if (*parameter == 2) {
    *english = 1;
  }
}

// Walks `text`; with `paragraphs` set, each paragraph mark closes a
// paragraph instead of being converted.
// Walks `text`; with `index` set, each paragraph mark outside a control
// sequence ends an indexed paragraph instead of being converted, and the
// walk stops as soon as the index refuses one.
void Walk52(std::string_view text, std::string& out, ParagIndexWriter* index, int* arabic, int* english,
            SharedState& shared) {
  const Code52Tables& t = Tables52();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t control = ControlSequenceLength(text, i);
    if (control > 0) {
      if (text[i + 1] == 'G') SwitchLanguage(text, i, arabic, english);
      // The joining flag is not touched here, so letters join across a control sequence.
      out.append(text.substr(i, control));
      i += control;
      continue;
    }
    if (index && ConvByteAt(text, i) == kParagraphMark) {
      // In index mode out holds just the current paragraph; it and the joining flag start afresh
      // after each mark, while quoteCount runs on.
      if (!index->Add(out)) return;
      out.clear();
      shared.joining = 0;
      ++i;
      continue;
    }
    const unsigned char next1 = ConvByteAt(text, i + 1);
    const unsigned char next2 = next1 ? ConvByteAt(text, i + 2) : 0;
    const unsigned char previous = i > 0 ? ConvByteAt(text, i - 1) : 0;
    int step = ConvChar52(previous, ConvByteAt(text, i), next1, next2, out, arabic, english, shared);
    // At least one byte keeps the walk moving, and the cap below keeps the lookup of the last byte
    // inside the text.
    if (step < 1) step = 1;
    const std::size_t consumed = std::min<std::size_t>(static_cast<std::size_t>(step), text.size() - i);
    UpdateJoining(t, ConvByteAt(text, i + consumed - 1), shared);
    i += consumed;
  }
}

}  // namespace

// The first case that matches wins, and the return value is the number of input bytes used. A null
// language pointer counts as off. Of the shared state only quoteCount changes here; the caller
// must update joining.
int ConvChar52(unsigned char previous, unsigned char current, unsigned char next1, unsigned char next2,
               std::string& out, int* arabic, int* english, SharedState& shared) {
  const Code52Tables& t = Tables52();
  const int joined = shared.joining ? 1 : 0;
  if (english && *english) {
    const int i = FindListIndex(t.latinList, current);
    ConvPut(out, i >= 0 ? ConvParallelEntry(t.latinTargets, i) : current);
    return 1;
  }
  if (arabic && *arabic) {
    const int i = FindListIndex(t.digitList, current);
    if (i >= 0) {
      ConvPut(out, ConvParallelEntry(t.digitTargets, i));
      return 1;
    }
    if (current == t.arabicLetter && current != 0) {
      ConvPut(out, t.arabicLetterForms[static_cast<std::size_t>(joined)]);
      return 1;
    }
  }
  // A line break becomes one blank, or nothing right after a paragraph mark. A '\r' alone goes on
  // to the cases below.
  if (current == '\r' && next1 == '\n') {
    if (previous != kParagraphMark) out.push_back(' ');
    return 2;
  }
  if (current == '"') {
    ConvPut(out, t.quoteGlyphs[static_cast<std::size_t>(shared.quoteCount++ % 2)]);
    return 1;
  }
  if (current == t.controlPair[0] && next1 == t.controlPair[1] && next1 != 0) {
    ConvPut(out, t.controlPairGlyph);
    return 2;
  }
  if (current == t.ligatureBase && current != 0) {
    const std::string& ligatures = t.ligatures[static_cast<std::size_t>(joined)];
    const unsigned char direct = ConvParallelEntry(ligatures, FindListIndex(t.ligaturePartners, next1));
    if (direct != 0) {
      out.push_back(static_cast<char>(direct));
      return 2;
    }
    const int mark = FindListIndex(t.ligatureMarks, next1);
    const unsigned char marked = ConvParallelEntry(ligatures, FindListIndex(t.ligaturePartners, next2));
    if (mark >= 0 && marked != 0) {
      // The glyph draws the mark alike on either letter; the sign keeps it
      // the lam's for the conversions back.
      out.push_back(static_cast<char>(marked));
      ConvPut(out, ConvParallelEntry(t.ligatureMarkTargets, mark));
      ConvPut(out, t.lamMarkSign);
      return 3;
    }
  }
  const int four = FindListIndex(t.fourFormList, current);
  if (four >= 0) {
    const bool joinsAfter =
        ConvInList(t.joinPartners, next1) || (ConvInList(t.joiningMarks, next1) && ConvInList(t.joinPartners, next2));
    if (joinsAfter) {
      // Three entries a letter: final, medial, initial. For index 2 they are at 6, 7 and 8, so
      // joining on both sides takes 6 + 1 = 7. A letter that joins on neither side gets no entry
      // here.
      ConvPut(out, ConvParallelEntry(t.fourForms, 3 * four + (joined ? 1 : 2)));
      return 1;
    }
    if (joined) {
      ConvPut(out, ConvParallelEntry(t.fourForms, 3 * four));
      return 1;
    }
  }
  const int two = FindListIndex(t.twoFormList, current);
  if (two >= 0 && joined) {
    ConvPut(out, ConvParallelEntry(t.twoForms, two));
    return 1;
  }
  if (current == t.tildeControl && current != 0 && next1 == '~') {
    ConvPut(out, ConvParallelEntry(t.tildeGlyphs, 0));
    if (joined) ConvPut(out, ConvParallelEntry(t.tildeGlyphs, 1));
    return 2;
  }
  ConvPut(out, t.base[current]);
  return 1;
}

// Converts up to the first zero byte. The status can be dropped, as TextOnly returns only Ok.
int ConvString52(std::string_view source, std::string& destination, int* arabic, int* english, SharedState& shared) {
  ConvFile52(source.substr(0, source.find('\0')), destination, arabic, english, ParagIndexMode::TextOnly, shared);
  return static_cast<int>(destination.size());
}

ConvFileStatus ConvFile52(std::string_view input, std::string& output, int* arabic, int* english, ParagIndexMode mode,
                          SharedState& shared, const std::function<void()>& progress) {
  ConvTickPerWindow(input.size(), progress);
  // Local copies give the walk valid pointers even when the caller passes null.
  int arabicFlag = arabic ? *arabic : 0;
  int englishFlag = english ? *english : 0;
  shared.joining = 0;
  shared.quoteCount = 0;
  // input must not be a view into output, which is emptied before the walk reads.
  output.clear();
  ParagIndexWriter writer;
  const bool index = mode == ParagIndexMode::MakeIndex;
  Walk52(input, output, index ? &writer : nullptr, &arabicFlag, &englishFlag, shared);
  if (arabic) *arabic = arabicFlag;
  if (english) *english = englishFlag;
  if (!index) return ConvFileStatus::Ok;
  // A text that does not end with a paragraph mark has one more paragraph,
  // and an empty text is one empty paragraph.
  if (input.empty() || static_cast<unsigned char>(input.back()) != kParagraphMark || !output.empty()) {
    // After "A" and a mark the buffer is empty and nothing is added. A final 0xB1 inside a control
    // sequence ends no paragraph, so the text left over still needs this call.
    writer.Add(output);
  }
  output = writer.Finish();
  return writer.Status();
}

ConvFileStatus ConvFile52(std::istream& input, std::ostream& output, int* arabic, int* english, ParagIndexMode mode,
                          const std::function<void()>& progress) {
  SharedState shared;
  return ConvFileOnStreams(input, output, [&](std::string_view text, std::string& out) {
    return ConvFile52(text, out, arabic, english, mode, shared, progress);
  });
}

// Reads to the end and goes back to the starting position, so the stream must be seekable. An
// empty stream counts as one paragraph; 'a', a mark and 'b' give 1 + 1 = 2.
long CountParagraphs(std::istream& input) {
  const std::istream::pos_type start = input.tellg();
  long count = 0;
  int last = -1;
  bool afterBackslash = false;
  char ch = 0;
  while (input.get(ch)) {
    const unsigned char b = static_cast<unsigned char>(ch);
    last = b;
    if (afterBackslash && b == 'k') {
      // The four parameters of "\k" may hold any byte.
      for (int skip = 0; skip < 4 && input.get(ch); ++skip) last = static_cast<unsigned char>(ch);
      afterBackslash = false;
      continue;
    }
    afterBackslash = b == '\\';
    if (b == kParagraphMark) ++count;
  }
  // Reading to the end leaves the fail bit set, and seekg would not move without this.
  input.clear();
  input.seekg(start);
  return last == kParagraphMark ? count : count + 1;
}

}  // namespace conv
