/*
 * Turns one control sequence at a time into plain text or print markup, as target_ says. Translate
 * writes into work and looks at the tail of destination to see whether a separator is already
 * there, so the sequences must come in text order with destination up to date. In print, an
 * opening sequence pushes its closing text on groups_, and the "\E" that ends it pops that in
 * EndGroup. The flags carry decisions from one sequence to a later one, such as a poem being open
 * or a line break being owed.
 */
#include "convert/markupwalk.h"

#include <optional>

#include "convert/controlsequence.h"
#include "foundation/printmarkup.h"

namespace conv {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kParEnd = "\\p}";
constexpr std::string_view kVerseEnd = "\\pl";

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The two bytes at `at` as a sequence name ("\E"), empty past the end.
std::string_view PairAt(std::string_view text, std::size_t at) {
  return at + 2 <= text.size() ? text.substr(at, 2) : std::string_view{};
}

}  // namespace

// What must be written again after a break to restore the innermost group's look. Empty without a
// group, and also inside a 'p' group, whose opening text is empty.
std::string MarkupWalk::TopReopen() const { return groups_.empty() ? std::string{} : groups_.back().open; }

// A printed poem holds each end as the text does, a hemistich's "\p}" and a
// verse's "\pl", for the page layout to read by the screen's rule. A poem
// whose beginning the text does not hold (a selection from inside one)
// begins before everything.
void MarkupWalk::OpenPoem(std::string& destination) {
  // With a block already open nothing may change: a second "\pb" or an emptied stack would break
  // the groups in use. Otherwise the stack is emptied, so the TopReopen that follows in 'z' and
  // 'Z' adds nothing.
  if (block_) return;
  groups_.clear();
  block_ = true;
  destination.insert(0, "\\pb");
}

// Needs at least two bytes at pos, since the letter after the backslash is read unchecked. The
// neighbours are compared as raw byte pairs, so only a sequence that touches this one is noticed.
std::size_t MarkupWalk::Translate(std::string_view text, std::size_t pos, std::size_t length, std::string& destination,
                                  std::string& work) {
  const bool print = target_ == Target::PrintMarkup;
  const char letter = text[pos + 1];
  const std::string_view next = PairAt(text, pos + length);
  const std::string_view previous = pos >= 2 ? text.substr(pos - 2, 2) : std::string_view{};
  std::size_t step = length;

  switch (letter) {
    case 'Y':
      if (print) {
        std::string open = "\\ac";
        // Ends the running paragraph first, unless nothing was written yet or it is already ended.
        if (!destination.empty() && !EndsWith(destination, kParEnd)) work += kParEnd;
        work += open;
        // The true asks EndGroup to write the enclosing group's opening text again after this
        // close.
        groups_.push_back({open, std::string(kParEnd), true});
      } else {
        work += kCrLf;
        work.append(24, ' ');
        pendingBreak_ = true;
      }
      break;
    case 'p':
      if (print) {
        work.append(50, '_');
        groups_.push_back({"", std::string(kParEnd), false});
      } else {
        work.append(60, '-');
        pendingBreak_ = true;
      }
      break;
    case 'k':
      if (print) {
        work += "\\uc\\cf2@";
        groups_.push_back({"\\uc\\cf2@", "\\oc", false});
      }
      break;
    case 'j':
      work.append(6, ' ');
      break;
    case 'G': {
      const auto parameter = ControlParameter(text, pos, 2);
      // Set by each "\G": parameter 2 starts the run, and another parameter or none ends it.
      latinRun_ = parameter && *parameter == 2;
      if (print) work += latinRun_ ? "\\uf\\fa8@\\fs10@" : "\\of";
      // A printout's text gives the glyphs that Persian and Arabic share as
      // the letters of the language the view says.
      const std::optional<foundation::Language> language =
          parameter && !latinRun_ ? foundation::LanguageFromStored(*parameter) : std::nullopt;
      if (print && language) work += foundation::PrintLanguageCode(*language);
      break;
    }
    case 'n': {
      // The CRLF is passed over only to see what follows. The returned step stays at length, so
      // those two bytes are still the caller's to handle.
      std::size_t after = pos + length;
      if (text.substr(after, 2) == kCrLf) after += 2;
      const bool atEnd = after >= text.size();
      const std::string_view follow = PairAt(text, after);
      // No break at the end of the text, nor in print before "\s" or "\Y", which close the
      // paragraph themselves.
      if (!atEnd && !(print && (follow == "\\s" || follow == "\\Y"))) work += kCrLf;
      break;
    }
    case 's':
      if (print) {
        if (destination.size() >= 3 && !EndsWith(destination, kParEnd)) work += kParEnd;
        // Only the first "\s" of a block writes "\pb"; later ones just end the paragraph before
        // them.
        if (!block_) work += "\\pb";
        work += TopReopen();
      } else {
        if (destination.size() >= 2 && !EndsWith(destination, kCrLf)) work += kCrLf;
        work.append(9, ' ');
      }
      block_ = true;
      break;
    case 'z':
      if (print) {
        OpenPoem(destination);
        work += kParEnd;
        work += TopReopen();
      } else {
        if (!block_) {
          block_ = true;
          // The first "\z" shows that a verse had begun, so its indent goes in front of text
          // already converted: 30 spaces when "\Z" follows at once, otherwise 9.
          destination.insert(0, std::string(next == "\\Z" ? 30 : 9, ' '));
        }
        if (next != "\\Z") work.append(12, ' ');
      }
      break;
    case 'Z':
      if (print) {
        OpenPoem(destination);
        // In "\z\Z\E" the last sequence must not pop a group; EndGroup uses the flag up.
        if (next == "\\E" && previous == "\\z") skipClose_ = true;
        work += kVerseEnd;
        work += TopReopen();
      } else {
        work += kCrLf;
        if (next != "\\E") work.append(9, ' ');
      }
      break;
    case 'E':
      EndGroup(text, pos, length, work, step);
      break;
    default:
      break;  // byte escapes and sequences without a translation vanish
  }
  return step;
}

void MarkupWalk::EndGroup(std::string_view text, std::size_t pos, std::size_t length, std::string& work,
                          std::size_t& step) {
  const bool print = target_ == Target::PrintMarkup;
  const std::string_view next = PairAt(text, pos + length);
  const std::string_view previous = pos >= 2 ? text.substr(pos - 2, 2) : std::string_view{};

  if (print) {
    if (skipClose_) {
      skipClose_ = false;
    } else if (!groups_.empty()) {
      // A copy, because pop_back destroys the element that a reference would name.
      const KxPrnFntClrData closed = groups_.back();
      groups_.pop_back();
      work += closed.close;
      if (closed.reopen && !groups_.empty()) work += groups_.back().open;
    }
  } else if (pendingBreak_ || next == "\\E") {
    pendingBreak_ = false;
    work += kCrLf;
  }

  if (next == kCrLf) {
    // The source's own line break is swallowed together with the sequence.
    step += 2;
  } else if (block_ && previous == "\\Z") {
    // "\Z\E" ends the poem, but a "\s" right after it continues the same block.
    if (next != "\\s") block_ = false;
    const std::size_t after = pos + length;
    // Replaces work rather than adding to it: when plain text follows, "\pe" stands in for the
    // group's close written above.
    if (print && after < text.size() && text[after] != '\\') work = "\\pe" + TopReopen();
  }

  if (paragraphPending_) {
    // Two nested 'k' groups closed by "\E\E" show the effect: the first gives "\oc" and leaves the
    // paragraph pending, the second gives "\oc\p}".
    if (print && work != "\\pe" && work != kParEnd) work += kParEnd;
    if (!print && work != kCrLf) work += kCrLf;
  }

  if (next == "\\E") {
    if (work != kCrLf && work != "\\pe" && work != kParEnd) paragraphPending_ = true;
  } else {
    paragraphPending_ = false;
  }
}

}  // namespace conv
