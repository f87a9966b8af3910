/*
 * Runs the platform's colour dialog, plain in English and otherwise with a callback that paints
 * each word in the interface's font. The callback refers to the font and texts of the running
 * call, so it is valid only until ChooseColour returns.
 */
#include "shell/markdialogs/colourchoice.h"

#include <algorithm>
#include <string>

#include "foundation/kxfontrecord.h"
#include "platform/colordialog.h"
#include "platform/dc.h"
#include "shell/kxtvllang.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

namespace markdialogs {

namespace {

// The static texts' face, as high as the dialog's rows.
constexpr int kWordFont = 89;

}  // namespace

bool ChooseColour(platform::Window* owner, platform::COLORREF& colour) {
  const KxTvlLang& texts = KxTvlLang::Program();
  const foundation::Language language = texts.GetLanguage();
  // The dialog's own Latin words are the English interface's.
  if (language == foundation::Language::English) return platform::ChooseColor(owner, colour);
  KxFontRecord font;
  toolkit::Services::Get().LoadFont(kWordFont, language, font);
  platform::ColorDialogWords words;
  words.rightToLeft = true;
  words.draw = [&](platform::DC& dc, const platform::RECT& place, int word) {
    using Words = platform::ColorDialogWords;
    // The two buttons have texts of their own; other word numbers are offsets from kColourNames,
    // so those texts must stay consecutive and in the dialog's order.
    const int entry = word == Words::kOk       ? shell::text::kOk
                      : word == Words::kCancel ? shell::text::kCancel
                                               : shell::text::kColourNames + word;
    std::string glyphs = texts.Text(entry);
    std::reverse(glyphs.begin(), glyphs.end());  // drawn from the left
    const int width = toolkit::TextWidth(glyphs, font, language);
    // Centred both ways: a word 40 wide in a place 100 wide starts 30 from its left edge.
    toolkit::TextOut(&dc, place.left + (place.Width() - width) / 2, place.top + (place.Height() - font.height) / 2,
                     glyphs, font, language);
  };
  return platform::ChooseColor(owner, colour, &words);
}

}  // namespace markdialogs
