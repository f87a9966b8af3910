// Whole-file forms on real text: the paragraph-indexed display file and the
// MLS import.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "convert/code46.h"
#include "convert/code47.h"
#include "convert/code50/code50.h"
#include "convert/code52.h"
#include "convert/convmls.h"
#include "convert/codetable.h"
#include "convert/kxconvrt.h"
#include "convert/paragindexfile.h"
#include "glyphtext_test_helpers.h"

namespace conv {

// Splitting at 0xB1 and converting must give the same text as converting each paragraph by itself,
// so the index has to point at paragraph bounds in the converted output, not in the source.
TEST(ConvFile52, IndexedParagraphsReadBackAsTheirScreenText) {
  const std::vector<std::string> paragraphs = {
      Storage("کتاب را به دوستم دادم."),
      Storage("في عام 2024 زرتُ الدارَ."),
      "\\G\x02"
      "Tavelon 1.0\\G\x01" +
          Storage("سلام"),
  };
  // Two separators make three paragraphs; the last has no 0xB1 after it and must still be counted.
  const std::string text = paragraphs[0] + "\xB1" + paragraphs[1] + "\xB1" + paragraphs[2];
  std::istringstream in(text);
  std::ostringstream out;
  // Both flags are passed by address: they give the starting state and receive the state at the
  // end of the file. The values 1 and 0 match the last two arguments of the Convert calls below.
  int arabic = 1, english = 0;
  int ticks = 0;
  ASSERT_EQ(ConvFile52(in, out, &arabic, &english, ParagIndexMode::MakeIndex, [&] { ++ticks; }), ConvFileStatus::Ok);
  EXPECT_EQ(ticks, 1);
  const auto file = ParagIndexFile::Parse(out.str());
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->Count(), 3u);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // The paragraph is compared with a conversion of its text alone, so the separator must not be
    // part of what Paragraph returns.
    EXPECT_EQ(file->Paragraph(i), KxConverter::Program().Convert(paragraphs[i], 52, 1, 0)) << i;
  }

  // The first stream has been read and the flags may have been changed by the "\G" switches, so
  // the second run needs a new stream and both flags set again.
  std::istringstream again(text);
  std::ostringstream plain;
  arabic = 1;
  english = 0;
  ASSERT_EQ(ConvFile52(again, plain, &arabic, &english, ParagIndexMode::TextOnly), ConvFileStatus::Ok);
  // Without an index the output is the bare converted text, the same bytes as one Convert call
  // over the whole source, separators included.
  EXPECT_EQ(plain.str(), KxConverter::Program().Convert(text, 52, 1, 0));
  EXPECT_EQ(arabic, 1);  // the last switch of the file: "\G" with 1
  EXPECT_EQ(english, 0);
}

TEST(ConvFile52, ALongFileIsReadWhole) {
  std::string text;
  // The 300 repeats add no 0xB1, so the reader gets one long paragraph and must not lose or alter
  // anything where it refills its input.
  for (int i = 0; i < 300; ++i) text += Storage("نعمت") + " ";
  std::istringstream in(text);
  std::ostringstream out;
  int arabic = 0, english = 0;
  ASSERT_EQ(ConvFile52(in, out, &arabic, &english, ParagIndexMode::TextOnly), ConvFileStatus::Ok);
  EXPECT_EQ(out.str(), KxConverter::Program().Convert(text, foundation::kCodeDisplay));
}

TEST(Mls, PersianSlotsTakeTheFormsOfTheirNeighbours) {
  for (const char* word : {"سلام", "کتاب", "نعمت", "دانشگاه", "به"}) {
    std::string slots;
    // Each letter becomes a two-byte slot, the code page byte and then the attribute 0x41, so a
    // word of four letters gives eight bytes.
    for (const char c : Utf8ToCp1256(word)) {
      slots.push_back(c);
      slots.push_back('\x41');
    }
    // The slots carry letters without their joining forms; code 28 has to choose each form from
    // the letters on either side.
    const std::string imported = KxConverter::Program().Convert(slots, 28);
    // Lam and alef stay two glyphs; the screen draws them as one.
    EXPECT_EQ(KxConverter::Program().Convert(imported, 52),
              KxConverter::Program().Convert(Storage(word), foundation::kCodeDisplay))
        << word;
  }
}

TEST(Mls, AMarkFollowsItsLetter) {
  // beh with a fatha in a four-byte slot, then alef.
  const std::string cp = Utf8ToCp1256("بَا");
  // The first four bytes are one slot: beh, 0x81, 0x01, fatha. The last two are an ordinary slot,
  // alef with 0x41.
  const std::string slots = std::string{cp[0], '\x81', '\x01', cp[1], cp[2], '\x41'};
  EXPECT_EQ(KxConverter::Program().Convert(slots, 28), Storage("بَا"));
}

TEST(FileDrivers, TheDriverOfACodeWritesWhatItsStreamFormWrites) {
  // A file held in memory goes to the driver as it is, NUL bytes included;
  // the driver starts afresh even with state a caller left in use.
  const std::string text =
      Storage("\"سلام\" بر شما") + std::string(1, '\0') + Storage("ط") + "\xB1" + Storage("لا") + "\\fs10@";
  using StreamForm = std::string (*)(const std::string&);
  // Each row pairs a code with its stream form. The lambdas capture nothing, which lets them
  // convert to the plain function pointer StreamForm.
  const struct {
    int code;
    StreamForm stream;
  } rows[] = {
      {46,
       [](const std::string& t) {
         std::istringstream in(t);
         std::ostringstream out;
         // EXPECT is used because the ASSERT macros return without a value and do not compile in a
         // function that returns a string.
         EXPECT_EQ(ConvFile46(in, out, AsciiPassThrough::Off, DigitVariant::Off), ConvFileStatus::Ok);
         return out.str();
       }},
      {47,
       [](const std::string& t) {
         std::istringstream in(t);
         std::ostringstream out;
         EXPECT_EQ(ConvFile47(in, out), ConvFileStatus::Ok);
         return out.str();
       }},
      {50,
       [](const std::string& t) {
         std::istringstream in(t);
         std::ostringstream out;
         EXPECT_EQ(ConvFile50(in, out, ParagIndexMode::MakeIndex), ConvFileStatus::Ok);
         return out.str();
       }},
      {52,
       [](const std::string& t) {
         std::istringstream in(t);
         std::ostringstream out;
         int arabic = 0, english = 0;
         EXPECT_EQ(ConvFile52(in, out, &arabic, &english, ParagIndexMode::MakeIndex), ConvFileStatus::Ok);
         return out.str();
       }},
  };
  for (const auto& row : rows) {
    // The lookup can yield a null function pointer, so it is asserted before the call.
    const ConvFileDriver driver = CodeTable::Program().FindFileDriver(row.code);
    ASSERT_NE(driver, nullptr) << row.code;
    // Nonzero leftovers, as after an unfinished conversion. The stream form is handed no such
    // state, so equal output shows that the driver does not depend on it.
    SharedState used;
    used.joining = 1;
    used.quoteCount = 1;
    used.bracketedNumber = 1;
    ConvFileArgs args;
    args.index = ParagIndexMode::MakeIndex;
    // The old content must be replaced, not appended to.
    std::string out = "stale";
    ASSERT_EQ(driver(text, out, args, used), ConvFileStatus::Ok) << row.code;
    EXPECT_EQ(out, row.stream(text)) << row.code;
  }
}

}  // namespace conv
