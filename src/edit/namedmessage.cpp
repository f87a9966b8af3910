/*
 * Turns a message with marked names into positioned pieces of text, once, in the constructor; Draw
 * only places and paints them. The message is cut into words made of parts, the words are broken
 * into lines, and each line is walked from its reading side to give every part its x. Words and
 * name runs are measured with the same fonts that FontOf and LanguageOf later choose for drawing,
 * so a change to one side has to be made on the other.
 */
#include "edit/namedmessage.h"

#include <algorithm>

#include "controls/filedlg/shownname.h"
#include "skins/skintext.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using foundation::Language;

namespace edit {

namespace {

constexpr int kEnglishFont = 0, kPersianFont = 90;

// A stretch of a line that no break may cut: words of the interface
// (glyphs in reading order) or a name.
struct Part {
  std::string glyphs;
  bool name = false;
  controls::ShownName shown;
  int width = 0;
};
// The stretches between two blanks, and whether a line feed ends them.
struct Word {
  std::vector<Part> parts;
  int width = 0;
  bool lineEnds = false;
};

}  // namespace

NamedMessage::NamedMessage(std::string_view utf8, Language language, int width) : language_(language) {
  const bool english = language == Language::English;
  const int wordFont = english ? kEnglishFont : kPersianFont;
  toolkit::Services::Get().LoadFont(wordFont, language, words_);
  names_ = controls::LoadNameFonts(language, wordFont);
  const int blank = toolkit::TextWidth(" ", words_, language);

  // The words in reading order; a blank or a line feed ends one.
  std::vector<Word> words(1);
  auto addGlyphs = [&](const std::string& glyphs) {
    for (std::size_t at = 0; at < glyphs.size();) {
      const std::size_t end = std::min(glyphs.find(' ', at), glyphs.size());
      if (end > at) {
        Part part;
        part.glyphs = glyphs.substr(at, end - at);
        part.width = toolkit::TextWidth(part.glyphs, words_, language);
        words.back().parts.push_back(std::move(part));
      }
      // A blank opens a new word only if the present one has something in it, so leading and
      // repeated blanks collapse: "a  b" gives two words.
      if (end < glyphs.size() && !words.back().parts.empty()) words.emplace_back();
      at = end + 1;
    }
  };
  auto addWords = [&](std::string_view text) {
    for (std::size_t at = 0; at <= text.size();) {
      const std::size_t feed = std::min(text.find('\n', at), text.size());
      // Each line is converted by itself, so a line feed never reaches the glyphs.
      addGlyphs(skins::LineGlyphs(text.substr(at, feed - at), language));
      if (feed == text.size()) break;
      // Set even on a word without parts, which is how an empty line survives: "a", two feeds and
      // "b" give three lines, the middle one empty.
      words.back().lineEnds = true;
      words.emplace_back();
      at = feed + 1;
    }
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = std::min(utf8.find(controls::kNameStart, at), utf8.size());
    addWords(utf8.substr(at, start - at));
    if (start == utf8.size()) break;
    const std::size_t from = start + controls::kNameStart.size();
    // A name without its end mark runs to the end of the message. Blanks and line feeds inside a
    // name do not split it, as it skips addWords.
    const std::size_t end = std::min(utf8.find(controls::kNameEnd, from), utf8.size());
    Part part;
    part.name = true;
    part.shown = controls::ShowName(utf8.substr(from, end - from));
    part.width = controls::NameWidth(part.shown, names_);
    words.back().parts.push_back(std::move(part));
    at = std::min(end + controls::kNameEnd.size(), utf8.size());
  }
  // Drops the open word left by a trailing blank or feed, so a message ending in a line feed gets
  // no extra line. An empty message ends up with no words and no lines.
  if (words.back().parts.empty() && !words.back().lineEnds) words.pop_back();
  for (Word& word : words)
    for (const Part& part : word.parts) word.width += part.width;

  // Lines: the words up to each line feed broken to the width.
  std::vector<std::vector<const Word*>> lines;
  for (std::size_t first = 0; first < words.size();) {
    std::vector<const Word*> paragraph;
    std::size_t next = first;
    for (bool ended = false; next < words.size() && !ended; ++next) {
      if (!words[next].parts.empty()) paragraph.push_back(&words[next]);
      ended = words[next].lineEnds;
    }
    std::vector<int> widths;
    for (const Word* word : paragraph) widths.push_back(word->width);
    const std::vector<std::size_t> starts = toolkit::LineStarts(widths, blank, width);
    for (std::size_t s = 0; s < starts.size(); ++s) {
      // A line ends where the next one starts: with 5 words and starts 0 and 3, the lines are
      // words 0 to 2 and 3 to 4.
      const std::size_t end = s + 1 < starts.size() ? starts[s + 1] : paragraph.size();
      lines.emplace_back(paragraph.begin() + static_cast<std::ptrdiff_t>(starts[s]),
                         paragraph.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // A paragraph without words still takes up a line.
    if (starts.empty()) lines.emplace_back();
    first = next;
  }

  // Each line centred; a line wider than the room starts from the reading
  // side. English goes on rightwards from its start, Persian and Arabic
  // leftwards.
  lines_ = static_cast<int>(lines.size());
  // The tallest of the three faces sets the height of every line, so the spacing stays even
  // whichever faces a line uses.
  lineHeight_ = std::max({words_.height, names_.latin.height, names_.rightToLeft.height});
  for (int n = 0; n < lines_; ++n) {
    const std::vector<const Word*>& line = lines[static_cast<std::size_t>(n)];
    int lineWidth = 0;
    for (const Word* word : line) lineWidth += (lineWidth > 0 ? blank : 0) + word->width;
    widest_ = std::max(widest_, lineWidth);
    // In a room of 200, a line of 120 starts at 40. One of 260 starts at 0 in English and runs
    // over on the right; otherwise it starts at -60, so that its right end, where reading begins,
    // stays at 200.
    const int left = lineWidth <= width ? (width - lineWidth) / 2 : english ? 0 : width - lineWidth;
    int x = english ? left : left + lineWidth;
    for (const Word* word : line) {
      if (word != line.front()) x += english ? blank : -blank;
      for (const Part& part : word->parts) {
        // x becomes the part's left edge before it is placed; English moves on only afterwards.
        // For a right-to-left line of 120 at 40, x starts at 160: a part of 50 lands at 110, a
        // blank of 10 leads to 100, and a part of 60 lands at 40.
        if (!english) x -= part.width;
        if (part.name) {
          // The runs of a name are laid from left to right in every language, with a position of
          // their own so that x stays at the part's edge.
          int runX = x;
          for (const controls::ShownName::Run& run : part.shown.runs) {
            const int runWidth = run.latin
                                     ? toolkit::TextWidth(run.glyphs, names_.latin, Language::English)
                                     : toolkit::TextWidth(run.glyphs, names_.rightToLeft, names_.rightToLeftLanguage);
            pieces_.push_back({run.glyphs, runX, runWidth, n, true, run.latin});
            runX += runWidth;
          }
        } else {
          std::string drawn = part.glyphs;
          // The glyphs are in reading order but are drawn from the left, so right-to-left words
          // are turned round, byte by byte. Name runs are used as they come.
          if (!english) std::reverse(drawn.begin(), drawn.end());
          pieces_.push_back({drawn, x, part.width, n, false, english});
        }
        if (english) x += part.width;
      }
    }
  }
}

const KxFontRecord& NamedMessage::FontOf(const Piece& piece) const {
  if (!piece.name) return words_;
  return piece.latin ? names_.latin : names_.rightToLeft;
}

Language NamedMessage::LanguageOf(const Piece& piece) const {
  if (!piece.name) return language_;
  return piece.latin ? Language::English : names_.rightToLeftLanguage;
}

void NamedMessage::Draw(platform::DC* dc, const platform::RECT& place) const {
  const int saved = dc->SaveDC();
  dc->SetBkMode(platform::TRANSPARENT);
  const int height = lines_ * lineHeight_;
  // Lines taller than the place start at its top and run over below. Sideways the pieces were
  // centred in the constructor's width, so the place should be as wide as that.
  const int top = place.top + std::max(0, (place.Height() - height) / 2);
  for (const Piece& piece : pieces_) {
    const KxFontRecord& font = FontOf(piece);
    // A smaller face is centred in its line: a height of 16 in a line of 20 moves down by 2.
    const int y = top + piece.line * lineHeight_ + (lineHeight_ - font.height) / 2;
    toolkit::TextOut(dc, place.left + piece.x, y, piece.glyphs, font, LanguageOf(piece));
  }
  dc->RestoreDC(saved);
}

}  // namespace edit
