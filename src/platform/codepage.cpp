/*
 * Converts text between code page 1256, UTF-8, UTF-16 and code points. The code page goes through
 * kHigh, indexed directly to decode and searched in a sorted copy to encode, while UTF-8 to and
 * from UTF-16 goes through iconv, wrapped in Converter. Malformed text does not end a conversion:
 * the loops put something in its place, step at least one byte or unit forward and go on.
 */
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace platform {
namespace {

// Upper half of the code page; the lower half is ASCII.
constexpr char32_t kHigh[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// The byte order is spelled out because plain "UTF-16" lets iconv write a byte order mark, and
// because the bytes are copied to and from char16_t units as they stand.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Owns one iconv descriptor for its whole life. Copying is deleted because two owners would close
// the same descriptor twice.
class Converter {
 public:
  // iconv_open reports failure as -1, not as null. Throwing from the constructor also means the
  // destructor does not run, so the failed handle is not closed.
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
  }
  ~Converter() { ::iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on a character it cannot convert or a malformed
  // sequence it writes `replacement` and skips `skip(rest)` input bytes.
  template <typename Skip>
  std::string Run(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    // iconv takes a pointer to non-const input by its signature, though it does not write to the
    // input.
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[1024];
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      // iconv advances src and dst and lowers left and room by what it used, so the output written
      // before an error is still there to append.
      const size_t r = ::iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      // E2BIG only says that the buffer is full, and the next round goes on with an empty one. On
      // other errors src rests at the start of the sequence that failed.
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        out += replacement;
        // The limit keeps the step inside the input when the last sequence is cut off; without it,
        // left would wrap below zero and the loop would run on.
        const size_t n = std::min(left, skip(std::string_view(src, left)));
        src += n;
        left -= n;
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

size_t Utf16Unit(std::string_view rest) {
  if (rest.size() >= 4) {
    char16_t unit;
    // Copied rather than read through a cast pointer, as a view of char promises no alignment for
    // char16_t.
    std::memcpy(&unit, rest.data(), 2);
    if (unit >= 0xD800 && unit <= 0xDBFF) return 4;
  }
  return 2;
}

// Counts the first byte and up to three continuation bytes, so that a broken sequence is skipped
// as one: E2 82 41 gives 2, and reading resumes at 41. The result is at least 1, which keeps the
// calling loops moving.
size_t Utf8Sequence(std::string_view rest) {
  size_t n = 1;
  while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The invisible tags that mark a run's language (U+E0000..U+E007F): a text
// converted to the code page loses them without a replacement, as nothing
// of the text they tag is lost.
bool IsLanguageTag(char32_t cp) { return cp >= 0xE0000 && cp <= 0xE007F; }

std::u16string ToUtf16(std::string_view text, const char* from, size_t (*skip)(std::string_view)) {
  // Run appends plain bytes, so U+FFFD is handed over as its own two bytes in native order, the
  // order kUtf16 names.
  const char16_t replacement = u'\uFFFD';
  std::string bytes =
      Converter(kUtf16, from).Run(text, std::string_view(reinterpret_cast<const char*>(&replacement), 2), skip);
  std::u16string out(bytes.size() / 2, u'\0');
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

std::string_view Bytes(std::u16string_view text) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * 2};
}

}  // namespace

// rest must hold at least one byte, as the lead is read before the size is tested. Callers have to
// judge by length, not by the result: a zero byte gives 0 with length 1, a failure gives 0 with
// length 0.
char32_t DecodeUtf8(std::string_view rest, std::size_t& length) {
  length = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(rest[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  // C0 and C1 could only begin overlong forms, F5 and above would lie beyond U+10FFFF, and 80 to
  // BF are continuation bytes, so none of them counts as a lead.
  const std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (n == 0 || rest.size() < n) return 0;
  // The lead gives its low 5, 4 or 3 bits and each byte after it adds six: D9 8A starts as 0x19
  // and becomes 0x640 | 0x0A = 0x64A.
  char32_t cp = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // The smallest code point that needs n bytes. E0 80 80 has a valid lead and continuation bytes
  // but decodes to 0, below 0x800, and is refused as overlong.
  const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  length = n;
  return cp;
}

std::u32string Utf8ToUtf32(std::string_view text, char32_t (*badByte)(std::uint8_t)) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const char32_t c = DecodeUtf8(text.substr(at), length);
    if (length == 0) {
      const auto byte = static_cast<std::uint8_t>(text[at]);
      out += badByte ? badByte(byte) : char32_t{0xFFFD};
      // Only one byte is passed over, so a broken sequence yields one result per byte: E2 82 at
      // the end gives two, where Utf8ToCp1256 writes one replacement.
      ++at;
      continue;
    }
    out += c;
    at += length;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) { return ToUtf16(text, "UTF-8", Utf8Sequence); }

std::string Utf16ToUtf8(std::u16string_view text) {
  return Converter("UTF-8", kUtf16).Run(Bytes(text), "\xEF\xBF\xBD", Utf16Unit);
}

char32_t Cp1256ToUnicode(std::uint8_t byte) { return byte < 0x80 ? char32_t{byte} : kHigh[byte - 0x80]; }

char32_t Cp1252ToUnicode(std::uint8_t byte) {
  static constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return byte >= 0x80 && byte < 0xA0 ? char32_t{kCp1252High[byte - 0x80]} : char32_t{byte};
}

std::optional<std::uint8_t> UnicodeToCp1256(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  struct Entry {
    char32_t cp;
    std::uint8_t byte;
  };
  // Sorted once, on the first call that gets past ASCII. Each entry keeps its byte, as sorting
  // loses the position that kHigh encodes it by: U+067E at index 1 is byte 0x81.
  static const auto byChar = [] {
    std::array<Entry, std::size(kHigh)> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = {kHigh[i], static_cast<std::uint8_t>(0x80 + i)};
    // Equal characters are ordered by byte, and lower_bound stops at the first of them, which is
    // how the lower byte wins.
    std::sort(t.begin(), t.end(),
              [](const Entry& a, const Entry& b) { return a.cp != b.cp ? a.cp < b.cp : a.byte < b.byte; });
    return t;
  }();
  const auto it =
      std::lower_bound(byChar.begin(), byChar.end(), cp, [](const Entry& e, char32_t c) { return e.cp < c; });
  if (it != byChar.end() && it->cp == cp) return it->byte;
  return std::nullopt;
}

std::u16string Cp1256ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // The narrowing loses nothing, as the characters in kHigh all lie below 0x10000.
  for (const char c : text) out.push_back(static_cast<char16_t>(Cp1256ToUnicode(static_cast<std::uint8_t>(c))));
  return out;
}

std::string Cp1256ToUtf8(std::string_view text) {
  std::string out;
  // A starting size, not a limit: the Arabic letters take two bytes, but 0x80 becomes U+20AC,
  // which takes three.
  out.reserve(text.size() * 2);
  for (const char c : text) AppendUtf8(out, Cp1256ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf16ToCp1256(std::u16string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char16_t unit = text[i];
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    const auto byte = surrogate ? std::nullopt : UnicodeToCp1256(unit);
    if (byte) {
      out.push_back(static_cast<char>(*byte));
      ++i;
      continue;
    }
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const std::size_t length = high && i + 1 < text.size() ? 2 : 1;
    // With no unit to follow, low is 0, which lies outside the low surrogates and so makes pair
    // false.
    const char16_t low = length == 2 ? text[i + 1] : 0;
    // The units DB40 DC41 join to 0x10000 + (0x340 << 10) + 0x41 = U+E0041, a language tag, and
    // leave nothing behind; D83D DE00 joins to U+1F600 and leaves one replacement.
    const bool pair = low >= 0xDC00 && low <= 0xDFFF;
    // A character the page lacks, a character beyond the 16-bit range or a
    // surrogate standing alone: one replacement; a language tag goes.
    if (!pair || !IsLanguageTag(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00)))
      out.push_back(replacement);
    i += length;
  }
  return out;
}

std::string Utf8ToCp1256(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    std::size_t length = 0;
    const char32_t cp = DecodeUtf8(rest, length);
    // length is tested first because a failed decode returns 0, which would otherwise be looked up
    // as the character of byte 0.
    const auto byte = length > 0 ? UnicodeToCp1256(cp) : std::nullopt;
    if (byte || (length > 0 && IsLanguageTag(cp))) {
      if (byte) out.push_back(static_cast<char>(*byte));
      i += length;
      continue;
    }
    // A character the page lacks or a malformed sequence: one replacement
    // for the lead byte and the continuation bytes after it.
    out.push_back(replacement);
    // length may be 0 here, so the step comes from Utf8Sequence, which cannot stand still.
    i += Utf8Sequence(rest);
  }
  return out;
}

// Splits the code point into groups of six bits, highest first, as DecodeUtf8 joins them: U+064A
// gives C0 | 0x19 = D9 and 80 | 0x0A = 8A. The caller must pass a valid code point, as surrogates
// and the upper limit are not tested here.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace platform
