/*
 * Builds a font module in memory, front to back. The strikes are checked and encoded into FNT
 * resources first, then the directory that repeats their headers; after that the DOS header, NE
 * header and tables are written with zeros where positions are not known yet. The resources are
 * appended on aligned boundaries, their table entries being filled in as they land, and the NE
 * header fields are patched last. Sizes computed ahead must agree with the bytes written later,
 * since the offsets rest on them.
 */
#include "platform/fonfile.h"

#include <algorithm>
#include <stdexcept>

#include "platform/littleendian.h"

namespace platform {
namespace {

// Must equal the number of bytes WriteFntHeader emits with `full` set, because the glyph table is
// taken to start right there.
constexpr int kFntHeaderSize = 148;  // FNT version 3.0 header
constexpr int kGlyphEntrySize = 6;   // width (16 bit), offset (32 bit)
// A shift of 5 means units of 32 bytes, for the position as well as the length of a resource.
constexpr int kAlignShift = 5;       // resource offsets are stored >> 5
// The high bit marks a numeric resource type; without it the value would be the offset of a type
// name.
constexpr std::uint16_t kRtFont = 0x8008;
constexpr std::uint16_t kRtFontDir = 0x8007;

// Appends little-endian fields to a growing buffer, so Size() doubles as the offset of whatever
// comes next.
class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void U8(int v) { AppendLE(bytes, static_cast<std::uint32_t>(v), 1); }
  void U16(int v) { AppendLE(bytes, static_cast<std::uint32_t>(v), 2); }
  void U32(std::uint32_t v) { AppendLE(bytes, v, 4); }
  // Fills up with zeros or cuts at `fixed`; passing the length plus one therefore yields a
  // terminated string.
  void Str(const std::string& s, std::size_t fixed) {
    for (std::size_t i = 0; i < fixed; ++i) U8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
  }
  void Pad(std::size_t to) {
    while (bytes.size() < to) U8(0);
  }
  // Rounds up: with shift 5, a size of 70 becomes (70 + 31) >> 5 << 5 = 96, and 96 stays 96.
  void Align(int shift) { Pad((bytes.size() + (1u << shift) - 1) >> shift << shift); }
  // Fills in a field written before.
  void Put16(std::size_t at, int v) {
    if (at + 2 > bytes.size()) throw std::out_of_range("font resource field outside the file");
    PutLE(bytes.data() + at, static_cast<std::uint32_t>(v), 2);
  }
  std::size_t Size() const { return bytes.size(); }
};

// Runs before any encoding, so that the sizes and codes fit their header fields and the bitmap
// loop can index `pixels` without further checks.
void CheckStrike(const FonStrike& s) {
  if (s.faceName.empty() || s.faceName.size() > 31)
    throw std::invalid_argument("font face name must have 1 to 31 characters");
  if (s.pixelHeight <= 0 || s.pixelHeight > 255 || s.ascent < 0 || s.ascent > s.pixelHeight)
    throw std::invalid_argument("font strike height or ascent out of range: " + s.faceName);
  // The last code must fit in a byte: starting at 32, 224 glyphs reach exactly 255.
  if (s.glyphs.empty() || s.firstChar + s.glyphs.size() > 256)
    throw std::invalid_argument("font strike glyph range out of range: " + s.faceName);
  for (const FonGlyph& g : s.glyphs)
    if (g.width < 1 || g.width > 255 ||
        g.pixels.size() != static_cast<std::size_t>(g.width) * static_cast<std::size_t>(s.pixelHeight))
      throw std::invalid_argument("font glyph bitmap does not match its size: " + s.faceName);
}

// The FNT header fields that the font directory repeats, in file order.
void WriteFntHeader(Writer& w, const FonStrike& s, std::uint32_t fileSize, std::uint32_t faceOffset,
                    std::uint32_t bitsOffset, int avgWidth, int maxWidth, bool full) {
  const int last = s.firstChar + static_cast<int>(s.glyphs.size()) - 1;
  w.U16(0x0300);
  w.U32(fileSize);
  w.Str("Generated for Tavelon from free fonts", 60);
  w.U16(0);  // raster font
  w.U16(s.pointSize);
  w.U16(96);
  w.U16(96);
  w.U16(s.ascent);
  w.U16(s.internalLeading);
  w.U16(0);  // external leading
  w.U8(s.italic ? 1 : 0);
  w.U8(0);
  w.U8(0);
  w.U16(s.weight);
  w.U8(static_cast<int>(s.charSet));
  w.U16(0);  // proportional
  w.U16(s.pixelHeight);
  w.U8(0x21);  // variable pitch, swiss-like family
  w.U16(avgWidth);
  w.U16(maxWidth);
  w.U8(s.firstChar);
  w.U8(last);
  // Stored relative to the first character: code 32 in a strike starting at 30 is written as 2. A
  // code outside the strike falls back to 0, its first glyph.
  w.U8(s.defaultChar >= s.firstChar && s.defaultChar <= last ? s.defaultChar - s.firstChar : 0);
  w.U8(s.breakChar >= s.firstChar && s.breakChar <= last ? s.breakChar - s.firstChar : 0);
  w.U16(0);  // width bytes: unused by proportional v3 fonts
  w.U32(0);  // no device name
  w.U32(faceOffset);
  w.U32(0);
  w.U32(bitsOffset);
  // A directory entry ends here; the remaining fields belong to the font resource alone.
  if (!full) return;
  w.U8(0);
  w.U32(0x0002 | 0x0010);  // proportional, one colour
  w.U16(0);
  w.U16(0);
  w.U16(0);
  w.U32(0);
  w.Str("", 16);
}

std::vector<std::uint8_t> EncodeStrike(const FonStrike& s) {
  CheckStrike(s);
  const std::size_t entries = s.glyphs.size() + 1;  // plus the closing entry
  // For 224 glyphs the table holds 225 entries and ends at 148 + 225 * 6 = 1498; a face name of 7
  // letters takes 8 bytes with its zero, so the bitmaps start at 1506.
  const std::size_t tableEnd = kFntHeaderSize + entries * kGlyphEntrySize;
  const std::size_t faceOffset = tableEnd;
  const std::size_t bitsOffset = faceOffset + s.faceName.size() + 1;

  std::vector<std::uint32_t> offsets;
  std::size_t bitsSize = 0;
  int maxWidth = 0;
  long widthSum = 0;
  for (const FonGlyph& g : s.glyphs) {
    offsets.push_back(static_cast<std::uint32_t>(bitsOffset + bitsSize));
    // Rows are padded to whole bytes: 9 pixels wide and 16 high takes 2 * 16 = 32 bytes. The
    // bitmap loop below must write exactly this many, or the later offsets drift.
    bitsSize += static_cast<std::size_t>((g.width + 7) / 8) * static_cast<std::size_t>(s.pixelHeight);
    maxWidth = std::max(maxWidth, g.width);
    widthSum += g.width;
  }
  const std::size_t fileSize = bitsOffset + bitsSize;

  Writer w;
  WriteFntHeader(w, s, static_cast<std::uint32_t>(fileSize), static_cast<std::uint32_t>(faceOffset),
                 static_cast<std::uint32_t>(bitsOffset),
                 static_cast<int>(widthSum / static_cast<long>(s.glyphs.size())), maxWidth, true);
  for (std::size_t i = 0; i < s.glyphs.size(); ++i) {
    w.U16(s.glyphs[i].width);
    w.U32(offsets[i]);
  }
  // The closing entry has no width and points at the end of the bitmaps.
  w.U16(0);
  w.U32(static_cast<std::uint32_t>(fileSize));
  w.Str(s.faceName, s.faceName.size() + 1);
  // Bitmaps are stored as columns of eight pixels, each column top to
  // bottom, the leftmost pixel in the high bit.
  for (const FonGlyph& g : s.glyphs) {
    for (int col = 0; col < (g.width + 7) / 8; ++col)
      for (int row = 0; row < s.pixelHeight; ++row) {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = col * 8 + bit;
          // In a glyph 9 wide, x = 8 lands in column 1 as 0x80; the seven positions past the width
          // stay clear.
          if (x < g.width && g.pixels[static_cast<std::size_t>(row * g.width + x)] != 0) byte |= 0x80 >> bit;
        }
        w.U8(byte);
      }
  }
  return w.bytes;
}

// The entries are numbered from 1 in strike order, and the font resources must get the same
// numbers when they are placed. Sizes, offsets and widths are left at zero here.
std::vector<std::uint8_t> EncodeFontDir(const std::vector<FonStrike>& strikes) {
  Writer w;
  w.U16(static_cast<int>(strikes.size()));
  for (std::size_t i = 0; i < strikes.size(); ++i) {
    w.U16(static_cast<int>(i + 1));
    WriteFntHeader(w, strikes[i], 0, 0, 0, 0, 0, false);
    w.U8(0);  // device name
    w.Str(strikes[i].faceName, strikes[i].faceName.size() + 1);
  }
  return w.bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodeFonFile(const std::vector<FonStrike>& strikes, const std::string& moduleName) {
  if (strikes.empty()) throw std::invalid_argument("a font file needs at least one font");
  // Encoded before the container is begun, since the resource table needs their count and a bad
  // strike should throw early.
  std::vector<std::vector<std::uint8_t>> fonts;
  for (const FonStrike& s : strikes) fonts.push_back(EncodeStrike(s));
  const std::vector<std::uint8_t> dir = EncodeFontDir(strikes);

  Writer w;
  // DOS header: only the signature and the offset of the NE header matter.
  w.U8('M');
  w.U8('Z');
  // The field at 0x3C holds the NE header's position, 0x40, which is directly behind it.
  w.Pad(0x3C);
  w.U32(0x40);
  const std::size_t ne = w.Size();

  // NE header; table offsets are relative to it and patched below.
  w.U8('N');
  w.U8('E');
  w.U8(5);
  w.U8(10);
  // Zero-fills the 64-byte header; fields that are not patched at the end stay zero.
  w.Pad(ne + 0x40);
  const std::size_t resTable = w.Size();
  w.U16(kAlignShift);
  // A type block opens with 8 bytes (type, count, reserved), so its first 12-byte entry begins 8
  // further on. The zeros written below reserve that entry for `place`.
  const std::size_t dirEntry = w.Size() + 8;
  w.U16(kRtFontDir);
  w.U16(1);
  w.U32(0);
  w.Str("", 12);
  const std::size_t fontEntries = w.Size() + 8;
  w.U16(kRtFont);
  w.U16(static_cast<int>(fonts.size()));
  w.U32(0);
  for (std::size_t i = 0; i < fonts.size(); ++i) w.Str("", 12);
  w.U16(0);  // end of types
  w.U8(0);   // no resource names
  const std::size_t residentNames = w.Size();
  // The name is preceded by a length byte, hence the cut at 255; the ordinal and a zero length
  // then close the table.
  w.U8(static_cast<int>(std::min<std::size_t>(moduleName.size(), 255)));
  w.Str(moduleName, std::min<std::size_t>(moduleName.size(), 255));
  w.U16(0);
  w.U8(0);
  // The module reference and imported name tables are empty, so both offsets coincide with that of
  // the entry table.
  const std::size_t moduleRefs = w.Size();
  const std::size_t importedNames = w.Size();
  const std::size_t entryTable = w.Size();
  w.U8(0);
  const std::size_t nonResident = w.Size();
  const std::string description = "FONTRES 100,96,96 : " + strikes.front().faceName;
  w.U8(static_cast<int>(std::min<std::size_t>(description.size(), 255)));
  w.Str(description, std::min<std::size_t>(description.size(), 255));
  w.U16(0);
  w.U8(0);
  const std::size_t nonResidentEnd = w.Size();

  // Appends one resource at the next 32-byte boundary and fills in its reserved table entry.
  // Position and length are stored in units, so 100 bytes count as 4.
  const auto place = [&](std::size_t entry, const std::vector<std::uint8_t>& data, int id) {
    w.Align(kAlignShift);
    const std::size_t at = w.Size();
    const std::size_t units = (data.size() + (1u << kAlignShift) - 1) >> kAlignShift;
    // Tested before the patching because Put16 keeps just 16 bits; the highest position that fits
    // is 0xFFFF * 32 = 2097120.
    if ((at >> kAlignShift) > 0xFFFF || units > 0xFFFF)
      throw std::invalid_argument("font file too large for its container");
    w.Put16(entry, static_cast<int>(at >> kAlignShift));
    w.Put16(entry + 2, static_cast<int>(units));
    w.Put16(entry + 4, 0x1C30);  // movable, pure, discardable
    w.Put16(entry + 6, id);
    w.bytes.insert(w.bytes.end(), data.begin(), data.end());
  };
  // The high bit marks a numeric id, as it does for the types.
  place(dirEntry, dir, 0x8000 | 1);
  for (std::size_t i = 0; i < fonts.size(); ++i)
    place(fontEntries + i * 12, fonts[i], static_cast<int>(0x8000 | (i + 1)));
  // Pads the last resource so that the file really holds the whole units its entry claims.
  w.Align(kAlignShift);

  // These table offsets count from the NE header. The non-resident name table is the exception:
  // its position counts from the start of the file and is split into a low and a high word.
  w.Put16(ne + 0x04, static_cast<int>(entryTable - ne));
  w.Put16(ne + 0x06, 1);
  w.Put16(ne + 0x0C, 0x8000);  // library module
  w.Put16(ne + 0x24, static_cast<int>(resTable - ne));
  w.Put16(ne + 0x26, static_cast<int>(residentNames - ne));
  w.Put16(ne + 0x28, static_cast<int>(moduleRefs - ne));
  w.Put16(ne + 0x2A, static_cast<int>(importedNames - ne));
  w.Put16(ne + 0x2C, static_cast<int>(nonResident & 0xFFFF));
  w.Put16(ne + 0x2E, static_cast<int>(nonResident >> 16));
  w.Put16(ne + 0x20, static_cast<int>(nonResidentEnd - nonResident));
  w.Put16(ne + 0x32, kAlignShift);
  // Counts the resources: the fonts plus their directory.
  w.Put16(ne + 0x34, static_cast<int>(fonts.size() + 1));
  w.bytes.at(ne + 0x36) = 2;  // Windows
  return w.bytes;
}

}  // namespace platform
