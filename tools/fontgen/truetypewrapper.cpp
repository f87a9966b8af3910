/*
 * Rewrites a TrueType font so that 256 one-byte codes reach its glyphs through a symbol character
 * map under a new family name. WrapTrueType splits the source into a map of tables, looks up the
 * glyph for each code with FreeType, appends the added outlines, replaces the cmap and name
 * tables, and writes the tables back with fresh offsets and checksums. The table map is the shared
 * state: the glyph numbers must be settled before the character map is made, and the checksums
 * come after every change to a table.
 */
#include "truetypewrapper.h"

#include "platform/freetypelibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace fontgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// TrueType numbers are big-endian. A read past the end throws, so a wrong offset taken from the
// font ends as an error.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("truncated TrueType file");
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint16_t Get16(const Bytes& b, std::size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("truncated TrueType file");
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v >> 16);
  Put16(b, v & 0xFFFF);
}
// Overwrites bytes that are already there and never grows the vector; the caller must know that
// both positions lie inside it.
void Set16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Adds the bytes up as big-endian 32-bit words, wrapping on overflow. A short last word is filled
// with zeros, so a table gives the same sum with or without its padding: 00 00 00 01 02 gives 1 +
// 0x02000000 = 0x02000001.
std::uint32_t Checksum(const Bytes& b, std::size_t from, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < length; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j) word = (word << 8) | (i + j < length ? b[from + i + j] : 0);
    sum += word;
  }
  return sum;
}

// The casts to unsigned char keep a character above 127 from spreading its sign bit over the other
// bytes.
std::uint32_t Tag(const char* t) {
  return (std::uint32_t(static_cast<unsigned char>(t[0])) << 24) |
         (std::uint32_t(static_cast<unsigned char>(t[1])) << 16) |
         (std::uint32_t(static_cast<unsigned char>(t[2])) << 8) | std::uint32_t(static_cast<unsigned char>(t[3]));
}

// A format 4 map of the symbol area: code c is character 0xF000 + c.
Bytes MakeCmap(const std::array<std::uint16_t, 256>& glyphs) {
  // Each mapped code becomes a segment of its own, with start equal to end. Codes on glyph 0 are
  // left out, and the rising loop keeps the segments sorted, as the format requires.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> segments;  // (character, glyph)
  for (int c = 0; c < 256; ++c)
    if (glyphs[static_cast<std::size_t>(c)] != 0)
      segments.emplace_back(static_cast<std::uint16_t>(0xF000 + c), glyphs[static_cast<std::size_t>(c)]);
  // One more segment for 0xFFFF, which must close a format 4 map.
  const std::size_t segCount = segments.size() + 1;
  Bytes sub;
  Put16(sub, 4);
  Put16(sub, 0);  // length, patched
  Put16(sub, 0);
  Put16(sub, static_cast<std::uint32_t>(segCount * 2));
  // The header carries values for a binary search, built on the largest power of two not above the
  // segment count. For 200 segments that is 128 with selector 7, written as 256, 7 and 400 - 256 =
  // 144.
  std::uint32_t search = 1, selector = 0;
  while (search * 2 <= segCount) {
    search *= 2;
    ++selector;
  }
  Put16(sub, search * 2);
  Put16(sub, selector);
  Put16(sub, static_cast<std::uint32_t>(segCount * 2 - search * 2));
  for (const auto& s : segments) Put16(sub, s.first);
  Put16(sub, 0xFFFF);
  Put16(sub, 0);
  for (const auto& s : segments) Put16(sub, s.first);
  Put16(sub, 0xFFFF);
  // The reader adds this delta to the character modulo 65536. For glyph 5 at 0xF041 the delta is
  // 0x0FC4, and 0xF041 + 0x0FC4 = 0x10005, which wraps to 5.
  for (const auto& s : segments) Put16(sub, static_cast<std::uint16_t>(s.second - s.first));
  // A delta of 1 wraps 0xFFFF to glyph 0, the missing glyph.
  Put16(sub, 1);
  // A zero range offset tells the reader to use the delta alone, so no glyph array follows.
  for (std::size_t i = 0; i < segCount; ++i) Put16(sub, 0);
  // At most 257 segments make 16 + 8 * 257 = 2072 bytes, well within the 16-bit length.
  sub[2] = static_cast<std::uint8_t>(sub.size() >> 8);
  sub[3] = static_cast<std::uint8_t>(sub.size());

  Bytes cmap;
  Put16(cmap, 0);
  Put16(cmap, 1);
  Put16(cmap, 3);
  Put16(cmap, 0);
  // The subtable starts after the 4-byte header and the single 8-byte encoding record.
  Put32(cmap, 12);
  cmap.insert(cmap.end(), sub.begin(), sub.end());
  return cmap;
}

Bytes MakeName(const std::string& family) {
  std::string postscript = family;
  // A PostScript name may not contain spaces.
  postscript.erase(std::remove(postscript.begin(), postscript.end(), ' '), postscript.end());
  const std::map<int, std::string> names = {{0, "Generated for Tavelon from a free font"},
                                            {1, family},
                                            {2, "Regular"},
                                            {3, family + " Regular"},
                                            {4, family},
                                            {6, postscript}};
  // Each name twice: in Mac Roman, where PDF writers such as cairo look for
  // the PostScript name when a font's Windows names are not Unicode-encoded
  // (without it the faces are embedded as "CairoFont-N-M"), and in the symbol
  // encoding the Windows side of a symbol font expects. Records are sorted by
  // platform, as the format requires.
  Bytes strings, records;
  for (const int platform : {1, 3}) {
    // The map yields the names by rising id, which is the order records need within a platform.
    for (const auto& [id, text] : names) {
      Bytes encoded;
      for (char ch : text) {
        if (platform == 3)
          Put16(encoded, static_cast<unsigned char>(ch));
        else
          encoded.push_back(static_cast<std::uint8_t>(ch));
      }
      Put16(records, static_cast<std::uint32_t>(platform));
      Put16(records, 0);  // Mac Roman; on Windows the symbol encoding
      Put16(records, platform == 3 ? 0x0409 : 0);
      Put16(records, static_cast<std::uint32_t>(id));
      Put16(records, static_cast<std::uint32_t>(encoded.size()));
      // The offset counts from the start of the string storage, so it is taken before this text is
      // appended.
      Put16(records, static_cast<std::uint32_t>(strings.size()));
      strings.insert(strings.end(), encoded.begin(), encoded.end());
    }
  }
  Bytes name;
  Put16(name, 0);
  Put16(name, static_cast<std::uint32_t>(2 * names.size()));
  // Storage begins after the 6-byte header and the records: 12 records of 12 bytes put it at 150.
  Put16(name, static_cast<std::uint32_t>(6 + records.size()));
  name.insert(name.end(), records.begin(), records.end());
  name.insert(name.end(), strings.begin(), strings.end());
  return name;
}

// Looks the characters up in the source's own Unicode map, so it needs the unchanged file bytes.
// FreeType reads from that buffer without copying it, and the face is closed before returning.
// Codes with no character asked for, and characters the font lacks, both come out as 0.
std::array<std::uint16_t, 256> GlyphIndexes(const Bytes& src, const std::string& name,
                                            const std::array<char32_t, 256>& glyphFor) {
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(platform::FreeTypeLibrary(), src.data(), static_cast<FT_Long>(src.size()), 0, &face) != 0)
    throw std::runtime_error("cannot open font " + name);
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  std::array<std::uint16_t, 256> out{};
  for (int c = 0; c < 256; ++c)
    if (glyphFor[static_cast<std::size_t>(c)] != 0)
      out[static_cast<std::size_t>(c)] =
          static_cast<std::uint16_t>(FT_Get_Char_Index(face, glyphFor[static_cast<std::size_t>(c)]));
  FT_Done_Face(face);
  return out;
}

// A simple glyph record: header, contour ends, no instructions, one flag
// byte a point and 16-bit coordinate deltas; padded to an even length.
Bytes SimpleGlyph(const AddedGlyph& g) {
  Bytes out;
  // An empty glyph has no record: its outline offset equals the next one's.
  if (g.x.empty() || g.y.empty()) return out;
  const auto [xMin, xMax] = std::minmax_element(g.x.begin(), g.x.end());
  const auto [yMin, yMax] = std::minmax_element(g.y.begin(), g.y.end());
  Put16(out, static_cast<std::uint16_t>(g.ends.size()));
  for (std::int16_t v : {*xMin, *yMin, *xMax, *yMax}) Put16(out, static_cast<std::uint16_t>(v));
  for (std::uint16_t e : g.ends) Put16(out, e);
  Put16(out, 0);
  // Only the on-curve bit is set. With the short-coordinate and repeat bits clear, a reader
  // expects one flag for each point and a full 16-bit delta for each coordinate.
  for (bool on : g.onCurve) out.push_back(on ? 1 : 0);
  // All x deltas come before all y deltas, and both runs start from 0: x values 100, 140, 90 are
  // written as 100, 40, -50.
  for (const auto* coords : {&g.x, &g.y}) {
    std::int16_t last = 0;
    for (std::int16_t v : *coords) {
      Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v - last)));
      last = v;
    }
  }
  // A short loca stores offsets divided by two, so a record of odd length could not be followed by
  // another.
  if (out.size() % 2) out.push_back(0);
  return out;
}

// Appends the added glyphs to glyf, loca, hmtx and maxp; the glyph names of
// post go (version 3), since they count the glyphs. Returns the first new
// glyph index.
std::uint16_t AppendGlyphs(std::map<std::uint32_t, Bytes>& tables, const std::vector<AddedGlyph>& added,
                           const std::string& sourcePath) {
  Bytes& head = tables[Tag("head")];
  Bytes& maxp = tables[Tag("maxp")];
  Bytes& hhea = tables[Tag("hhea")];
  Bytes& hmtx = tables[Tag("hmtx")];
  Bytes& loca = tables[Tag("loca")];
  Bytes& glyf = tables[Tag("glyf")];
  // These sizes cover the fields read below: the glyph count at maxp 4, the metric count at hhea
  // 34 and the loca format at head 50.
  if (maxp.size() < 6 || hhea.size() < 36 || head.size() < 54)
    throw std::runtime_error(sourcePath + " lacks the tables glyphs are added to");
  const bool longLoca = Get16(head, 50) != 0;
  const std::uint16_t glyphs = Get16(maxp, 4);
  const std::uint16_t metrics = Get16(hhea, 34);
  if (metrics == 0 || loca.size() < (std::size_t{glyphs} + 1) * (longLoca ? 4 : 2) ||
      hmtx.size() < std::size_t{metrics} * 4 + (std::size_t{glyphs} - metrics) * 2)
    throw std::runtime_error(sourcePath + " has short glyph tables");
  // Every glyph gets a full metric, so that the new ones can follow.
  Bytes fullMetrics(hmtx.begin(), hmtx.begin() + std::size_t{metrics} * 4);
  // Glyphs past the metric count store only a side bearing and share the last full advance. With 3
  // metrics and 5 glyphs, 16 bytes of hmtx become 5 * 4 = 20.
  const std::uint16_t lastAdvance = Get16(hmtx, (std::size_t{metrics} - 1) * 4);
  for (std::size_t g = metrics; g < glyphs; ++g) {
    Put16(fullMetrics, lastAdvance);
    Put16(fullMetrics, Get16(hmtx, std::size_t{metrics} * 4 + (g - metrics) * 2));
  }
  // Entries are appended below, so bytes after the closing entry must go, or the new offsets would
  // land at the wrong index.
  loca.resize((std::size_t{glyphs} + 1) * (longLoca ? 4 : 2));
  // New glyphs start where the last one ends (glyf may carry padding).
  const std::size_t end = longLoca ? Get32(loca, std::size_t{glyphs} * 4) : Get16(loca, std::size_t{glyphs} * 2) * 2u;
  if (end > glyf.size()) throw std::runtime_error(sourcePath + " has a glyph index past its outlines");
  glyf.resize(end);
  for (const AddedGlyph& g : added) {
    Bytes record = SimpleGlyph(g);
    glyf.insert(glyf.end(), record.begin(), record.end());
    // The entry written is the end of this glyph and the start of the next. An empty glyph repeats
    // the offset before it.
    if (longLoca) {
      Put32(loca, static_cast<std::uint32_t>(glyf.size()));
    } else {
      if (glyf.size() / 2 > 0xFFFF) throw std::runtime_error(sourcePath + ": glyphs too large for its short index");
      Put16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
    }
    Put16(fullMetrics, g.advance);
    // The left side bearing is the outline's smallest x, matching the xMin in its record.
    Put16(fullMetrics, g.x.empty() ? 0 : static_cast<std::uint16_t>(*std::min_element(g.x.begin(), g.x.end())));
    // The largest point and contour counts exist only in the longer form of maxp; they are raised
    // when an added glyph exceeds them.
    if (maxp.size() >= 10) {
      Set16(maxp, 6, std::max<std::uint32_t>(Get16(maxp, 6), static_cast<std::uint32_t>(g.x.size())));
      Set16(maxp, 8, std::max<std::uint32_t>(Get16(maxp, 8), static_cast<std::uint32_t>(g.ends.size())));
    }
  }
  const auto total = static_cast<std::uint32_t>(glyphs + added.size());
  hmtx = std::move(fullMetrics);
  // Every glyph now has a full metric, so the metric count equals the glyph count.
  Set16(hhea, 34, total);
  Set16(maxp, 4, total);
  if (tables.count(Tag("post"))) {
    Bytes& post = tables[Tag("post")];
    // The header of post is 32 bytes long, and version 3 has nothing after it.
    if (post.size() >= 32) {
      post.resize(32);
      Set32(post, 0, 0x00030000);
    }
  }
  return glyphs;
}

}  // namespace

std::vector<std::uint8_t> ReadFontFile(const std::string& path) {
  // Binary mode keeps the bytes unchanged on platforms that translate line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font " + path);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> WrapTrueType(const Bytes& src, const std::string& sourcePath, const std::string& familyName,
                                       const std::array<char32_t, 256>& glyphFor, const std::array<bool, 256>& marks,
                                       const std::vector<AddedGlyph>& added) {
  const std::uint32_t version = Get32(src, 0);
  if (version != 0x00010000 && version != Tag("true"))
    throw std::runtime_error(sourcePath + " is not a TrueType outline font");

  // A signature cannot match rewritten bytes, and hdmx and LTSH hold data for each glyph, which
  // added glyphs would put out of step.
  static const std::uint32_t kDropped[] = {Tag("GSUB"), Tag("GPOS"), Tag("GDEF"), Tag("DSIG"), Tag("morx"), Tag("kern"),
                                           Tag("JSTF"), Tag("BASE"), Tag("VDMX"), Tag("hdmx"), Tag("LTSH")};
  // Ordered by numeric tag, which is the order the table directory needs when it is written out
  // below.
  std::map<std::uint32_t, Bytes> tables;
  const std::uint16_t count = Get16(src, 4);
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::size_t rec = 12 + 16 * static_cast<std::size_t>(i);
    const std::uint32_t tag = Get32(src, rec);
    const std::uint32_t offset = Get32(src, rec + 8);
    const std::uint32_t length = Get32(src, rec + 12);
    if (std::find(std::begin(kDropped), std::end(kDropped), tag) != std::end(kDropped)) continue;
    if (std::size_t{offset} + length > src.size()) throw std::runtime_error("truncated TrueType file");
    tables[tag] = Bytes(src.begin() + offset, src.begin() + offset + length);
  }
  if (!tables.count(Tag("head")) || !tables.count(Tag("glyf")))
    throw std::runtime_error(sourcePath + " has no TrueType outlines");
  std::array<std::uint16_t, 256> glyphs = GlyphIndexes(src, sourcePath, glyphFor);
  if (!added.empty()) {
    if (!tables.count(Tag("loca")) || !tables.count(Tag("maxp")) || !tables.count(Tag("hhea")) ||
        !tables.count(Tag("hmtx")))
      throw std::runtime_error(sourcePath + " lacks the tables glyphs are added to");
    std::uint16_t next = AppendGlyphs(tables, added, sourcePath);
    // Numbers are handed out in the order AppendGlyphs stored the outlines. An added glyph
    // replaces whatever the face had for its code, so this must come before MakeCmap.
    for (const AddedGlyph& g : added) glyphs[static_cast<std::size_t>(g.code & 0xFF)] = next++;
  }
  tables[Tag("cmap")] = MakeCmap(glyphs);
  // Marks take no advance: the print layout places them over their letter.
  if (tables.count(Tag("hhea")) && tables.count(Tag("hmtx"))) {
    // Read again here because AppendGlyphs may have raised the count. The 4-byte stride holds only
    // for glyphs below it.
    const std::uint16_t metrics = Get16(tables[Tag("hhea")], 34);
    Bytes& hmtx = tables[Tag("hmtx")];
    for (int c = 0; c < 256; ++c) {
      const std::uint16_t gid = glyphs[static_cast<std::size_t>(c)];
      const std::size_t at = std::size_t{gid} * 4;
      if (marks[static_cast<std::size_t>(c)] && gid != 0 && gid < metrics && at + 2 <= hmtx.size())
        hmtx[at] = hmtx[at + 1] = 0;
    }
  }
  tables[Tag("name")] = MakeName(familyName);
  Bytes& head = tables[Tag("head")];
  // The adjustment field must be zero while the checksums of head and of the whole file are taken.
  Set32(head, 8, 0);

  Bytes out;
  Put32(out, 0x00010000);
  const auto n = static_cast<std::uint32_t>(tables.size());
  std::uint32_t search = 1, selector = 0;
  while (search * 2 <= n) {
    search *= 2;
    ++selector;
  }
  // For 10 tables the search values are 8 * 16 = 128, selector 3 and 160 - 128 = 32.
  Put16(out, n);
  Put16(out, search * 16);
  Put16(out, selector);
  Put16(out, n * 16 - search * 16);
  std::size_t offset = 12 + 16 * tables.size();
  std::size_t headAt = 0;
  for (const auto& [tag, data] : tables) {
    Put32(out, tag);
    Put32(out, Checksum(data, 0, data.size()));
    Put32(out, static_cast<std::uint32_t>(offset));
    Put32(out, static_cast<std::uint32_t>(data.size()));
    if (tag == Tag("head")) headAt = offset;
    // Rounds up to a multiple of four, so 5 bytes take 8. The writing loop below must pad the same
    // way, or the offsets in the directory would miss their tables; the recorded length stays
    // unpadded.
    offset += (data.size() + 3) & ~std::size_t{3};
  }
  for (const auto& entry : tables) {
    out.insert(out.end(), entry.second.begin(), entry.second.end());
    while (out.size() % 4) out.push_back(0);
  }
  // Must be the last change: with this value in place, the words of the whole file add up to
  // 0xB1B0AFBA, as the format asks.
  Set32(out, headAt + 8, 0xB1B0AFBAu - Checksum(out, 0, out.size()));
  return out;
}

}  // namespace fontgen
