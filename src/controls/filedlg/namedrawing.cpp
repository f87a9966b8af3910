/*
 * Measures and paints a name already split into runs. NameWidth and DrawName choose the face and
 * language of a run by the same latin flag, so a measured width fits the drawn name as long as
 * both are given the same NameFonts.
 */
#include "controls/filedlg/namedrawing.h"

#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

namespace controls {

NameFonts LoadNameFonts(foundation::Language language, int fontNumber) {
  NameFonts fonts;
  const auto& services = toolkit::Services::Get();
  fonts.rightToLeftLanguage = foundation::TextLanguageOf(language);
  services.LoadFont(language == foundation::Language::English ? 90 : fontNumber, fonts.rightToLeftLanguage,
                    fonts.rightToLeft);
  services.LoadFont(0, foundation::Language::English, fonts.latin);
  return fonts;
}

int NameWidth(const ShownName& name, const NameFonts& fonts) {
  int width = 0;
  for (const auto& run : name.runs)
    width += run.latin ? toolkit::TextWidth(run.glyphs, fonts.latin, foundation::Language::English)
                       : toolkit::TextWidth(run.glyphs, fonts.rightToLeft, fonts.rightToLeftLanguage);
  return width;
}

void DrawName(platform::DC* dc, int x, int top, int bottom, const ShownName& name, const NameFonts& fonts) {
  const int saved = dc->SaveDC();
  dc->SetBkMode(platform::TRANSPARENT);
  for (const auto& run : name.runs) {
    const KxFontRecord& font = run.latin ? fonts.latin : fonts.rightToLeft;
    const foundation::Language language = run.latin ? foundation::Language::English : fonts.rightToLeftLanguage;
    // Each run is centred by the height of its own face: in a row from 10 to 40, a face 20 high
    // starts at 15 and one 16 high at 17.
    toolkit::TextOut(dc, x, top + (bottom - top - font.height) / 2, run.glyphs, font, language);
    x += toolkit::TextWidth(run.glyphs, font, language);
  }
  dc->RestoreDC(saved);
}

}  // namespace controls
