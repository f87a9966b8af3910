#include "convert/legacy/zartables.h"

#include "convert/glyphtablesource.h"
#include "foundation/glyphtable.h"

namespace {

using convtables::Add;

// The storage byte of a character outside the letter forms (a sign, a
// mark, the tatweel).
int Sign(char32_t cp) {
  const int g = convtables::Storage(cp, glyph::GlyphForm::None);
  return g ? g : convtables::Storage(cp, glyph::GlyphForm::Isol);
}

// Codes a glyph can never take: record starts and partner codes that the
// import reads as something else, and the range of the marks.
bool Reserved(int z) {
  return z == 0x8B || z == 0xBF || z == 0xC0 || z == 0xC7 || (z >= 0xD0 && z <= 0xE2) ||
         z == 0xE4 || z == 0xE5 || z >= 0xFE;
}

ZarTables Build() {
  ZarTables t;
  for (int b = 0x20; b < 0x7F; ++b) {
    t.toZar[b] = static_cast<unsigned char>(b);
    t.fromZar[b] = static_cast<unsigned char>(b);
  }
  // Marks into 0xD2..0xE2 (0xD8 is the mark prefix), the last into 0xD1.
  int markCode = 0xD2;
  for (int g = 1; g < 0x20; ++g) {
    if (!glyph::IsStorageMark(static_cast<std::uint8_t>(g))) continue;
    if (markCode == 0xD8) ++markCode;
    if (markCode > 0xE2) markCode = 0xD1;
    if (markCode == 0) break;
    t.toZar[g] = static_cast<unsigned char>(markCode);
    t.fromZar[markCode] = static_cast<unsigned char>(g);
    Add(t.marks, g);
    Add(t.markCodes, markCode);
    markCode = markCode == 0xD1 ? 0 : markCode + 1;
  }
  // Every other glyph into the free codes from 0x80 up.
  int z = 0x80;
  auto take = [&](int g) {
    while (z < 0xFF && Reserved(z)) ++z;
    if (z >= 0xFF) return;
    t.toZar[g] = static_cast<unsigned char>(z);
    t.fromZar[z] = static_cast<unsigned char>(g);
    ++z;
  };
  for (int g : {0x1E, 0x1F}) take(g);
  // The typed full stop is written as the full stop it reads back as.
  constexpr int kTypedFullStop = 0xDD;
  for (int g = 0x80; g < 0x100; ++g) {
    const glyph::GlyphKind kind = glyph::StorageKind(static_cast<std::uint8_t>(g));
    if (kind != glyph::GlyphKind::Control && g != kTypedFullStop) take(g);
  }
  t.toZar[kTypedFullStop] = '.';
  // The first free code: seen followed by a kashida.
  while (z < 0xFF && Reserved(z)) ++z;
  const int seenKashida = z < 0xFF ? z : 0;
  auto zar = [&](int g) { return static_cast<int>(t.toZar[g]); };

  // Import lists (code 90).
  t.drop90 = std::string("\x01\x02\x03\x04\x05\x06\x07", 7);  // never text in a document
  for (std::size_t i = 0; i < t.marks.size() && t.listM.size() < 7; ++i) {
    Add(t.listM, zar(static_cast<unsigned char>(t.marks[i])));
    Add(t.listMGlyphs, static_cast<unsigned char>(t.marks[i]));
  }
  // The third mark code is written 0xD8 0xD7 by the export.
  t.docMarks = t.marks.substr(0, 3);
  t.listM[2] = static_cast<char>(0xD7);
  const int lamMedi = convtables::Storage(U'\u0644', glyph::GlyphForm::Medi);
  t.leadGlyph = static_cast<unsigned char>(lamMedi);
  t.exportLead = static_cast<unsigned char>(lamMedi);
  for (char32_t alef : {U'\u0627', U'\u0623', U'\u0625'}) {
    const int g = convtables::Storage(alef, glyph::GlyphForm::Fina);
    Add(t.exportPartners, g);
    Add(t.partnerL, zar(g));
    Add(t.partnerLGlyphs, g);
  }
  t.leadFallback = static_cast<unsigned char>(convtables::Storage(U'\u0644', glyph::GlyphForm::Isol));
  // Yeh and alef maksura: with 0xD0 (hamza sign) the yeh with hamza; with
  // the partner their final forms.
  const int yehIsol = convtables::Storage(U'\u06CC', glyph::GlyphForm::Isol);
  const int maksura = convtables::Storage(U'\u0649', glyph::GlyphForm::Isol);
  Add(t.listB, zar(yehIsol));
  Add(t.listB, zar(maksura));
  Add(t.listBHamza, convtables::Storage(U'\u0626', glyph::GlyphForm::Isol));
  Add(t.listBHamza, convtables::Storage(U'\u0626', glyph::GlyphForm::Fina));
  Add(t.listBForms, convtables::Storage(U'\u06CC', glyph::GlyphForm::Fina));
  Add(t.listBForms, convtables::Storage(U'\u0649', glyph::GlyphForm::Fina));
  // F: a letter that carries a kashida after it.
  t.fLetter = static_cast<unsigned char>(convtables::Storage(U'\u0633', glyph::GlyphForm::Medi));
  Add(t.listF, seenKashida);
  if (seenKashida) t.fromZar[seenKashida] = t.fLetter;
  t.fSecond = static_cast<unsigned char>(Sign(U'\u0640'));
  // H: the teh marbuta sign after heh, and other letter pairs of one glyph.
  const char32_t hLetters[] = {U'\u0647', U'\u0648', U'\u0627', U'\u06CC',
                               U'\u0628', U'\u062A', U'\u0646', U'\u0645'};
  const char32_t hTargets[] = {U'\u0629', U'\u0624', U'\u0623', U'\u0626',
                               U'\u067E', U'\u062B', U'\u0646', U'\u0645'};
  for (int i = 0; i < 8; ++i) {
    Add(t.listH, zar(convtables::Storage(hLetters[i], glyph::GlyphForm::Isol)));
    Add(t.listHGlyphs, convtables::Storage(hTargets[i], glyph::GlyphForm::Isol));
  }
  // W: waw and reh that carry a mark code and the partner.
  Add(t.listW, zar(convtables::Storage(U'\u0648', glyph::GlyphForm::Isol)));
  Add(t.listW, zar(convtables::Storage(U'\u0631', glyph::GlyphForm::Isol)));
  Add(t.listWGlyphs, convtables::Storage(U'\u0624', glyph::GlyphForm::Isol));
  Add(t.listWGlyphs, convtables::Storage(U'\u0698', glyph::GlyphForm::Isol));
  t.expansion = std::array<unsigned char, 3>{static_cast<unsigned char>(Sign(U'\u0640')),
                 static_cast<unsigned char>(Sign(U'\u060C')),
                 static_cast<unsigned char>(Sign(U'\u061B'))};
  // Symbol font: phrases of the glyph encoding for the keys 1..>, one
  // glyph for "(" and ")".
  const char32_t words[][4] = {{U'\u0627', U'\u0644', U'\u0644', U'\u0647'},
                               {U'\u0645', U'\u062D', U'\u0645', U'\u062F'}};
  for (int i = 0; i < 16; ++i) {
    std::string& s = t.symbols[static_cast<std::size_t>(i)];
    if (i >= 14) {
      Add(s, Sign(i == 14 ? U'\u00BB' : U'\u00AB'));
      continue;
    }
    const auto& w = words[i % 2];
    Add(s, convtables::Storage(w[0], glyph::GlyphForm::Init));
    Add(s, convtables::Storage(w[1], glyph::GlyphForm::Medi));
    Add(s, convtables::Storage(w[2], glyph::GlyphForm::Medi));
    Add(s, convtables::Storage(w[3], glyph::GlyphForm::Fina));
    for (int k = 0; k < i / 2; ++k) Add(s, Sign(U'\u0640'));
  }

  // Plain variant: Zarnegar text stores every letter by the code of its
  // isolated form; the form comes from the neighbours.
  for (int g = 0x80; g < 0x100; ++g) {
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
    if (!row || row->kind != glyph::GlyphKind::Letter || row->form != glyph::GlyphForm::Isol) continue;
    if (row->cp2 != 0) continue;
    const int fina = convtables::Storage(row->cp, glyph::GlyphForm::Fina);
    const int medi = convtables::Storage(row->cp, glyph::GlyphForm::Medi);
    const int init = convtables::Storage(row->cp, glyph::GlyphForm::Init);
    if (row->join == glyph::Joining::Dual) {
      Add(t.joinAfter, zar(g));
      Add(t.joinBefore, zar(g));
      if (fina && medi && init) {
        Add(t.fourForms, zar(g));
        std::string forms;
        Add(forms, fina);
        Add(forms, medi);
        Add(forms, init);
        t.fourFormGlyphs.push_back(forms);
      } else if (medi) {
        Add(t.twoForms, zar(g));
        Add(t.twoFormGlyphs, medi);
      }
    } else if (row->join == glyph::Joining::Right) {
      Add(t.joinAfter, zar(g));
      if (fina) {
        Add(t.finalList, zar(g));
        Add(t.finalGlyphs, fina);
      }
    }
  }
  Add(t.joinAfter, zar(Sign(U'\u0640')));
  Add(t.joinBefore, zar(Sign(U'\u0640')));
  t.transparent = t.markCodes;
  t.plainDrop = std::string("\x09\x0B\x0C\x7F", 4);
  t.plainLam = static_cast<unsigned char>(zar(convtables::Storage(U'\u0644', glyph::GlyphForm::Isol)));
  const char32_t alefs[] = {U'\u0627', U'\u0622', U'\u0623', U'\u0625'};
  for (char32_t a : alefs) {
    const int isol = convtables::Storage(U'\u0644', glyph::GlyphForm::Isol, a);
    const int fina = convtables::Storage(U'\u0644', glyph::GlyphForm::Fina, a);
    if (!isol) continue;
    Add(t.plainPartners, zar(convtables::Storage(a, glyph::GlyphForm::Isol)));
    Add(t.plainPairGlyphs[0], isol);
    Add(t.plainPairGlyphs[1], fina ? fina : isol);
  }
  // The export writes every glyph as the codes of its letters' isolated
  // forms (a lam-alef as lam and alef); the zero-width non-joiner is the
  // filler byte alone.
  for (int g = 1; g < 0x100; ++g) {
    const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
    std::string& s = t.plain[static_cast<std::size_t>(g)];
    if (g == 0xB0) continue;
    if (row && row->kind == glyph::GlyphKind::Letter && row->form != glyph::GlyphForm::None &&
        row->cp != 0) {
      const int isol = convtables::Storage(row->cp, glyph::GlyphForm::Isol);
      if (row->cp2 != 0) {
        const int second = convtables::Storage(row->cp2, glyph::GlyphForm::Isol);
        if (isol && second) {
          Add(s, zar(isol));
          Add(s, zar(second));
          continue;
        }
      }
      if (isol && row->cp2 == 0) {
        Add(s, zar(isol));
        continue;
      }
    }
    Add(s, zar(g));
  }
  t.fromZar[0xE4] = 0xB0;

  // Export lists (code 55).
  Add(t.fillerList, 0xB0);
  return t;
}

}  // namespace

const ZarTables& TablesZar() {
  static const ZarTables tables = Build();
  return tables;
}
