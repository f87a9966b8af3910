#include "data/shellservices.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "convert/kxconvrt.h"
#include "data/tavlformat.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphtable.h"
#include "foundation/glyphtext.h"

namespace data {
namespace {

StandInShellServices& StandIn() {
  static StandInShellServices services;
  return services;
}

ShellServices* g_services = nullptr;

// The characters the punctuation tokens stand for (the quotation tokens
// alternate like the converter's quotes and are set apart).
struct TokenCharacter {
  std::uint8_t token;
  const char* utf8;
};
constexpr TokenCharacter kTokenCharacters[] = {
    {kTokFullStop, "."},       {kTokColon, ":"},     {kTokSemicolon, ";"},  {kTokComma, ","},
    {kTokQuestion, "?"},       {kTokOpenParen, "("}, {kTokCloseParen, ")"}, {kTokOpenGuillemet, "«"},
    {kTokCloseGuillemet, "»"}, {kTokDash, "-"},      {kTokStar, "*"},       {kTokEquals, "="},
};

// The storage glyph of a character standing alone in right-to-left text, as
// the library's texts keep it (brackets and guillemets drawn mirrored).
std::uint8_t StorageGlyphOf(const char* utf8) {
  const glyph::GlyphText text = glyph::Utf8ToGlyphs(utf8);
  return text.ok() && text.glyphs.size() == 1 ? static_cast<std::uint8_t>(text.glyphs[0]) : ' ';
}

std::uint8_t ScreenGlyphOf(const char* utf8) {
  const int d = glyph::ScreenByteOf(StorageGlyphOf(utf8), glyph::Adjacency::Unjoined);
  return d >= 0 ? static_cast<std::uint8_t>(d) : ' ';
}

std::uint8_t PrintGlyphOf(const char* utf8) {
  const int p = glyph::PrintByteOfStorage(StorageGlyphOf(utf8), glyph::Adjacency::Unjoined);
  return p >= 0 ? static_cast<std::uint8_t>(p) : ' ';
}

// A screen-only sign of the encoding, by its name in the glyph table.
std::uint8_t ScreenSign(std::string_view name) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows())
    if (r.kind == glyph::GlyphKind::Sign && r.d >= 0 && name == r.name) return static_cast<std::uint8_t>(r.d);
  return ' ';
}

}  // namespace

StandInShellServices::StandInShellServices() {
  const auto& table = glyph::CollationTable();
  for (std::size_t i = 0; i < table.size(); ++i) collate_[i] = table[i];
  collate_[256] = 0;

  std::fill(std::begin(punctuation_), std::end(punctuation_), std::uint8_t{' '});
  for (const TokenCharacter& t : kTokenCharacters) punctuation_[t.token] = ScreenGlyphOf(t.utf8);
  const glyph::QuotePair quotes = glyph::QuoteScreenGlyphs();
  punctuation_[kTokOpenQuote] = quotes.open;
  punctuation_[kTokCloseQuote] = quotes.close;

  footnoteSign_[0] = footnoteSign_[1] = static_cast<char>(ScreenGlyphOf("*"));
  footnoteSign_[2] = 0;
  linkSign_ = ScreenSign("link sign");
  printGuillemets_[0] = PrintGlyphOf("«");
  printGuillemets_[1] = PrintGlyphOf("»");
}

std::size_t StandInShellServices::Convert(const char* src, char* dst, std::size_t dst_size,
                                          foundation::ConverterCode code, foundation::Language language) {
  if (dst_size == 0) return 0;
  // The first flag is the text's language (1 Arabic); the plain caption's
  // export of a contents title passes (0, 0, 0).
  const int first = code == foundation::kCodeDisplayToPrint ? 0 : language == foundation::Language::Arabic ? 1 : 0;
  std::string out;
  if (KxConverter::Program().Convert(src, out, static_cast<int>(code), first, 0, 0) < 0) out.clear();
  std::size_t n = std::min(out.size(), dst_size - 1);
  std::memcpy(dst, out.data(), n);
  dst[n] = 0;
  return n;
}

const char* StandInShellServices::PageWord() {
  static const std::string word = glyph::Utf8ToGlyphs("صفحه").glyphs;
  return word.c_str();
}

ShellServices& Shell() { return g_services ? *g_services : StandIn(); }

void SetShellServices(ShellServices* services) { g_services = services; }

std::string ConvertText(std::string_view text, foundation::ConverterCode code, foundation::Language language) {
  const std::string src(text);
  std::string out(src.size() * 4 + 128, '\0');
  out.resize(Shell().Convert(src.c_str(), out.data(), out.size(), code, language));
  return out;
}

}  // namespace data
