#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/iconvjudge.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

using namespace platform;

namespace {

// The C library's converter, the judge of the code page's table; a
// conversion iconv lacks compares unequal.
std::string SystemConversion(const char* to, const char* from, std::string_view in, char replacement,
                             std::size_t (*skip)(std::string_view)) {
  const std::optional<std::string> out = iconvjudge::Convert(to, from, in, replacement, skip);
  EXPECT_TRUE(out.has_value()) << from << " to " << to;
  return out.value_or("<no converter>");
}

using iconvjudge::Utf16Skip;
using iconvjudge::Utf8Skip;

}  // namespace

TEST(CodePage, TheTableMatchesTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1256");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int b = 0x80; b < 0x100; ++b) {
    char in = static_cast<char>(b);
    char32_t out = 0;
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(&out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    const bool converted = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1);
    EXPECT_EQ(Cp1256ToUnicode(static_cast<std::uint8_t>(b)), converted ? out : 0) << b;
    if (converted) {
      EXPECT_EQ(UnicodeToCp1256(out), static_cast<std::uint8_t>(b));
    }
  }
  iconv_close(cd);
}

// Text in, text out as the C library converts it: malformed sequences, cut
// ones, characters the page lacks, characters beyond 16 bits, lone
// surrogates and the invisible language tags, which go without a trace.
TEST(CodePage, WholeTextsConvertAsTheSystemConverterDoes) {
  const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
  const std::string utf8[] = {
      "\xD8\xA7\xD9\x84\xDB\x8C \xE2\x80\x8C\xE2\x84\xA2",  // letters, ZWNJ, trade mark
      "a\xE4\xB8\xAD\x80\x80"
      "b",                                                    // a character the page lacks, stray bytes
      "\xC0\x80\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80",     // overlong, surrogate, beyond Unicode
      "x\xF3\xA0\x80\x81y\xF3\xA0\x81\xBFz\xF3\xA0\x82\x80",  // language tags, then no tag
      "\xEF\xBB\xBF\xD9\xBE\xE2\x82",                         // a byte order mark, a cut sequence
      "\xFF\xFE\xF8\x88\x80\x80\x80\xC3",
  };
  for (const std::string& text : utf8) {
    EXPECT_EQ(Utf8ToCp1256(text), SystemConversion("CP1256", "UTF-8", text, '?', Utf8Skip)) << text;
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(
        Utf16ToCp1256(wide, '_'),
        SystemConversion("CP1256", kUtf16,
                         std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * 2), '_', Utf16Skip))
        << text;
  }
  const std::u16string lone[] = {std::u16string(u"a\xDB40\xDC01"
                                                u"b"),
                                 std::u16string(u"a\xDB40"
                                                u"b\xDC01"),
                                 std::u16string(u"\xDFFF\xD800")};
  for (const std::u16string& text : lone)
    EXPECT_EQ(Utf16ToCp1256(text),
              SystemConversion("CP1256", kUtf16,
                               std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * 2), '?',
                               Utf16Skip));
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Cp1256ToUtf8(all), SystemConversion("UTF-8", "CP1256", all, '?', Utf8Skip));
}

TEST(CodePage, Cp1256AgainstUnicode) {
  struct Case {
    std::string cp1256;
    std::u16string unicode;
  } cases[] = {
      {"abc", u"abc"},
      {"\xC7\xE1\xD3\xE1\xC7\xE3", u"\u0627\u0644\u0633\u0644\u0627\u0645"},  // Arabic letters
      {"\x81\x8D\x8E\x90", u"\u067E\u0686\u0698\u06AF"},                      // the Persian letters pe, che, zhe, gaf
      {"\x80\x9D\x9E", u"\u20AC\u200C\u200D"},                                // euro, ZWNJ, ZWJ
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},                   // zero bytes stay
      {"\r\n", u"\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1256ToUtf16(c.cp1256), c.unicode);
    EXPECT_EQ(Utf16ToCp1256(c.unicode), c.cp1256);
    EXPECT_EQ(Utf8ToCp1256(Cp1256ToUtf8(c.cp1256)), c.cp1256);
  }
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Utf16ToCp1256(Cp1256ToUtf16(all)), all);
}

TEST(CodePage, UnmappableAndMalformedInputIsReplaced) {
  EXPECT_EQ(Utf16ToCp1256(u"a\u4E2Db"), "a?b");                // no such character in 1256
  EXPECT_EQ(Utf16ToCp1256(u"a\U0001F600b", '_'), "a_b");       // one replacement per character
  EXPECT_EQ(Utf16ToCp1256(std::u16string(u"a\xD800")), "a?");  // a lone surrogate at the end
  EXPECT_EQ(Utf8ToCp1256("a\xFF\xC3"
                         "b"),
            "a??b");                                // malformed UTF-8
  EXPECT_EQ(Utf8ToUtf16("a\xE2\x82"), u"a\uFFFD");  // cut-off sequence
  EXPECT_EQ(Utf16ToUtf8(u"\u0627\U0001F600"), "\xD8\xA7\xF0\x9F\x98\x80");
}

TEST(CodePage, ACodePointIsAppendedInAsManyBytesAsUtf8Takes) {
  const struct {
    char32_t cp;
    std::string utf8;
  } kCases[] = {{U'a', "a"},
                {U'\u06CC', "\xDB\x8C"},
                {U'\u066A', "\xD9\xAA"},
                {U'\uFEFB', "\xEF\xBB\xBB"},
                {U'\U0001F4D6', "\xF0\x9F\x93\x96"}};
  for (const auto& c : kCases) {
    std::string out = "x";
    platform::AppendUtf8(out, c.cp);
    EXPECT_EQ(out, "x" + c.utf8) << std::hex << static_cast<unsigned>(c.cp);
    EXPECT_EQ(platform::Utf16ToUtf8(platform::Utf8ToUtf16(c.utf8)), c.utf8);
  }
}

TEST(Clipboard, HeadlessRoundTripsInEveryForm) {
  HeadlessClipboard board;
  SetClipboardBackend(&board);
  EXPECT_FALSE(GetClipboardCp1256());
  EXPECT_TRUE(SetClipboardCp1256("\xC7\xE1 text\r\n"));
  EXPECT_EQ(board.GetText(), "\xD8\xA7\xD9\x84 text\r\n");  // the desktop sees UTF-8
  EXPECT_EQ(GetClipboardUnicode(), u"\u0627\u0644 text\r\n");
  EXPECT_TRUE(SetClipboardUnicode(u"\u067E"));
  EXPECT_EQ(GetClipboardCp1256(), "\x81");
  // The Persian yeh (a copy from a Persian book, or any Persian text) is
  // the code page's one yeh, which the paste reads by the text's language.
  EXPECT_TRUE(board.SetText("\u06CC\u06A9\u06CC \u064A"));
  EXPECT_EQ(GetClipboardCp1256(), "\xED\x98\xED \xED");
  SetClipboardBackend(nullptr);
  EXPECT_EQ(&Clipboard(), &Clipboard());
  EXPECT_NE(&Clipboard(), static_cast<ClipboardBackend*>(&board));
}

// A selection offered without its text is built when it is read, as it
// is selected then, each time; one set as a text replaces the offer.
TEST(Clipboard, AnOfferedSelectionIsBuiltOnlyWhenRead) {
  HeadlessClipboard board;
  int built = 0;
  std::optional<std::string> selected = "first";
  ASSERT_TRUE(board.OfferSelectedText([&] {
    ++built;
    return selected;
  }));
  EXPECT_EQ(built, 0);
  selected = "second";
  EXPECT_EQ(board.GetSelectedText(), "second");
  selected.reset();
  EXPECT_EQ(board.GetSelectedText(), std::nullopt);
  EXPECT_EQ(built, 2);
  ASSERT_TRUE(board.SetSelectedText("plain"));
  EXPECT_EQ(board.GetSelectedText(), "plain");
  EXPECT_EQ(built, 2);
  // A backend that cannot wait builds the text at once.
  struct Eager final : ClipboardBackend {
    bool SetText(std::string_view) override { return true; }
    std::optional<std::string> GetText() override { return std::nullopt; }
    bool SetSelectedText(std::string_view utf8) override {
      text = utf8;
      return true;
    }
    std::string text;
  } eager;
  selected = "now";
  EXPECT_TRUE(eager.OfferSelectedText([&] { return selected; }));
  EXPECT_EQ(eager.text, "now");
}

TEST(Clipboard, TheDesktopsLineFeedsAreTheProgramsCrLfAndASelectionIsNoCopy) {
  HeadlessClipboard board;
  SetClipboardBackend(&board);
  // Another program's lines end in LF, or in CR LF: the program's own
  // texts end each in CR LF.
  ASSERT_TRUE(board.SetText("one\ntwo\r\nthree\n\n"));
  EXPECT_EQ(GetClipboardCp1256(), "one\r\ntwo\r\nthree\r\n\r\n");
  // The primary selection is a text of its own.
  EXPECT_TRUE(Clipboard().SetSelectedText("selected"));
  EXPECT_EQ(board.GetSelectedText(), "selected");
  EXPECT_EQ(board.GetText(), "one\ntwo\r\nthree\n\n");
  board.Clear();
  EXPECT_EQ(board.GetSelectedText(), std::nullopt);
  SetClipboardBackend(nullptr);
}
