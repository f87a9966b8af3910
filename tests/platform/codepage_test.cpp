#include "platform/clipboard.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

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
