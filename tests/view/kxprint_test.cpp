// The print job: fonts, margins, results, cancelling between pages, and the
// progress texts.
#include "view/kxprint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "foundation/glyphconvert.h"
#include "printtestsupport.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"
#include "support/reportlog.h"

namespace {

namespace fs = std::filesystem;

// A print object with the build's print fonts, and a hook into each page.
class TestPrint : public view::KxPrint {
 public:
  explicit TestPrint(view::KxPrnAbort* progress) : KxPrint(progress, 4, "") {}
  std::string GetPrintFontFile(int index) override {
    if (index == badFont) return "/nonexistent/font.ttf";
    return printtest::PrintFontFile(index);
  }
  bool PrintPage(platform::PrinterDC& dc, view::KxPrintInfo& info, int user) override {
    if (onPage) onPage(info.curPage);
    return KxPrint::PrintPage(dc, info, user);
  }
  int badFont = -1;
  std::function<void(int)> onPage;
};

class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tavelon-print-job-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    print_.RemovePrintFonts();
    fs::remove_all(dir_);
  }
  std::string Pages(int n) {
    std::string text = "\\gs2000@";
    for (int i = 0; i < n; ++i) text += "\\lr\\fa13@page\\p}";
    return text;
  }
  std::string Pdf() const { return (dir_ / "out.pdf").string(); }

  fs::path dir_;
  view::KxPrnAbort progress_;
  TestPrint print_{&progress_};
};

TEST_F(PrintJob, InitRegistersTheFontsAndSetsTheDefaultMargins) {
  EXPECT_TRUE(print_.Init());
  EXPECT_EQ(print_.GetMargins(), (view::KxMargins{200, 200, 200, 250}));
  EXPECT_EQ(print_.FontCount(), 11);
  print_.SetMargins(100, 110, 120, 130);
  EXPECT_EQ(print_.GetMargins(), (view::KxMargins{130, 100, 110, 120}));
}

TEST_F(PrintJob, AFontThatFailsStopsNoOtherAndIsReportedOnce) {
  print_.badFont = 3;
  testing_support::ReportLog log;
  EXPECT_FALSE(print_.Init());
  EXPECT_EQ(log.lines.size(), 1u);
  for (int i = 0; i < 11; ++i) {
    if (i == 3) continue;
    EXPECT_TRUE(platform::FontResources::Instance().IsAdded(printtest::PrintFontFile(i))) << i;
  }
  EXPECT_TRUE(print_.IsReady());
}

TEST_F(PrintJob, PrintsEveryPageToTheFile) {
  ASSERT_TRUE(print_.Init());
  print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
  EXPECT_EQ(print_.Print(Pages(3), nullptr, 0), view::KxPrint::kDone);
  EXPECT_EQ(print_.PagesPrinted(), 3);
  EXPECT_TRUE(fs::exists(Pdf()));
  EXPECT_FALSE(fs::exists(Pdf() + ".part"));
  EXPECT_EQ(print_.GetDC(), nullptr) << "the next job asks for its printer again";
}

TEST_F(PrintJob, WithoutAPrinterTheJobFailsAndALaterOneTriesAgain) {
  ASSERT_TRUE(print_.Init());
  EXPECT_EQ(print_.Print(Pages(1), nullptr, 0), view::KxPrint::kNoPrinter);
  EXPECT_FALSE(print_.IsBusy());
  print_.SetDefaultPrinter([this] { return platform::PrinterDC::ForFile(Pdf(), printtest::kA4); });
  EXPECT_EQ(print_.Print(Pages(1), nullptr, 0), view::KxPrint::kDone);
  EXPECT_TRUE(fs::exists(Pdf()));
}

TEST_F(PrintJob, ASecondJobWhileOneRunsIsRefusedAsBusy) {
  ASSERT_TRUE(print_.Init());
  int nested = 1;
  print_.onPage = [&](int page) {
    if (page == 1) nested = print_.Print(Pages(1), nullptr, 0);
  };
  print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
  EXPECT_EQ(print_.Print(Pages(2), nullptr, 0), view::KxPrint::kDone);
  EXPECT_EQ(nested, view::KxPrint::kBusy);
  EXPECT_NE(nested, view::KxPrint::kDone) << "a job that never ran is no success";
}

TEST_F(PrintJob, CancelDuringPageKEndsAfterItAndLeavesNoFile) {
  ASSERT_TRUE(print_.Init());
  print_.onPage = [&](int page) {
    if (page == 2) progress_.AbortPrint();
  };
  print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
  EXPECT_EQ(print_.Print(Pages(5), nullptr, 0), view::KxPrint::kCancelled);
  EXPECT_EQ(print_.PagesPrinted(), 1);
  EXPECT_FALSE(fs::exists(Pdf()));
  EXPECT_FALSE(fs::exists(Pdf() + ".part"));
  EXPECT_FALSE(progress_.IsCreated());
}

using testing_support::CommandOutput;
using testing_support::OnPath;
using testing_support::PdfText;

// A zero-width non-joiner keeps a word whole: it takes no room between the
// letters either side, and the PDF's text gives it back as U+200C, so a
// search for the word finds it (pdftotext, a reader the project did not write).
TEST_F(PrintJob, AZeroWidthNonJoinerPrintsWithoutAdvanceAndReadsBackInsideItsWord) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const char* words[] = {
      "\u06A9\u062A\u0627\u0628\u200C\u0647\u0627", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
      "\u0646\u0627\u0645\u0647\u200C\u0627\u06CC", "\u0645\u06CC\u200C\u0646\u0648\u06CC\u0633\u0645"};
  // Full lines, justified, with the words late in them: a PDF places the
  // glyphs of a run from the widths of its fonts, and far into a line that
  // can differ from where they were drawn by a good part of a letter.
  const std::string filler =
      "\u0627\u06CC\u0646 \u0631\u0633\u0627\u0644\u0647 \u0631\u0627 \u0628\u0631\u0627\u06CC "
      "\u067E\u0633\u0631 \u062E\u0648\u062F \u0646\u0648\u0634\u062A ";
  std::string sentence;
  for (int i = 0; i < 3; ++i) {
    sentence += filler + filler;
    for (const char* w : words) sentence += std::string(w) + " ";
  }
  ASSERT_TRUE(print_.Init());
  for (const int face : {0, 4})
    for (const int size : {10, 36}) {
      SCOPED_TRACE(testing::Message() << "face " << face << ", size " << size);
      print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
      const std::string text = "\\af\\fa" + std::to_string(face) + "@\\fs" + std::to_string(size) + "@" +
                               printtest::PrintText(sentence) + "\\p}";
      ASSERT_EQ(print_.Print(text, nullptr, 0), view::KxPrint::kDone);
      const std::string read = PdfText(Pdf());
      for (const char* w : words) EXPECT_NE(read.find(w), std::string::npos) << w << " in " << read;
    }
}

// Every word reads back as it was written, in every face and style: a
// lam-alef gives both its letters, a vowel and a shadda stand after their
// letter, the kashidas of a justified line are no letters and no gaps, and
// a weight or slant the face lacks neither splits a word nor makes the
// faces lose their names (pdftotext and pdffonts, readers the project did
// not write).
TEST_F(PrintJob, WordsReadBackAsWrittenInEveryFaceAndStyle) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const char* words[] = {
      "\u06A9\u0644\u0627\u0633",                    // a lam-alef inside a word
      "\u0644\u0627\u0644\u0647",                    // and at its start
      "\u0639\u064E\u0644\u064E\u0651\u0645\u064E",  // vowels and a shadda
      "\u0628\u0650\u0633\u0652\u0645\u0650",        // kasra and sukun
      "\u06AF\u0632\u0627\u0631\u0634",
      "\u067E\u0698\u0648\u0647\u0634\u06AF\u0631\u0627\u0646",
  };
  const std::string filler =
      "\u0627\u06CC\u0646 \u0631\u0633\u0627\u0644\u0647 \u0631\u0627 \u0628\u0631\u0627\u06CC "
      "\u067E\u0633\u0631 \u062E\u0648\u062F \u0646\u0648\u0634\u062A ";
  std::string sentence;
  for (int i = 0; i < 3; ++i) {
    sentence += filler;
    for (const char* w : words) sentence += std::string(w) + " ";
  }
  ASSERT_TRUE(print_.Init());
  for (const int face : {0, 4, 6})
    for (const char* style : {"", "\\be", "\\ie", "\\be\\ie"}) {
      SCOPED_TRACE(testing::Message() << "face " << face << ", style " << style);
      print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
      const std::string text =
          std::string("\\af\\fa") + std::to_string(face) + "@\\fs14@" + style + printtest::PrintText(sentence) + "\\p}";
      ASSERT_EQ(print_.Print(text, nullptr, 0), view::KxPrint::kDone);
      const std::string read = PdfText(Pdf());
      for (const char* w : words) EXPECT_NE(read.find(w), std::string::npos) << w << " in " << read;
      EXPECT_EQ(read.find("\u0640"), std::string::npos) << "a kashida read as a letter";
      const std::string fonts = CommandOutput("pdffonts " + Pdf());
      EXPECT_EQ(fonts.find("CairoFont"), std::string::npos) << fonts;
    }
}

// The glyphs that Arabic kaf and yeh share with keheh and the Persian yeh
// read back as the letters of the text's language, which the markup says
// ("\la1@"); without it, the job's language.
TEST_F(PrintJob, TheSharedKafAndYehReadBackInTheTextsLanguage) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  ASSERT_TRUE(print_.Init());
  const std::string persian = "\u06A9\u062A\u0627\u0628 \u0628\u06CC\u0646",
                    arabic = "\u0643\u062A\u0627\u0628 \u0628\u064A\u0646";
  const struct {
    std::string markup;
    foundation::Language job;
    const std::string& expected;
  } cases[] = {
      {"\\la1@", foundation::Language::Persian, arabic},  {"\\la0@", foundation::Language::Arabic, persian},
      {"", foundation::Language::Arabic, arabic},         {"", foundation::Language::Persian, persian},
      {"\\la7@", foundation::Language::Persian, persian},  // no language: as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup + " " + std::to_string(static_cast<int>(c.job)));
    print_.PageManager().SetLanguage(c.job);
    print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
    ASSERT_EQ(print_.Print(c.markup + printtest::PrintText(persian) + "\\p}", nullptr, 0), view::KxPrint::kDone);
    EXPECT_NE(PdfText(Pdf()).find(c.expected), std::string::npos) << PdfText(Pdf());
  }
}

// A justified paragraph read back word for word, each word whole and in
// its order (pdftotext, a reader the project did not write): a mark after
// its own letter however far into a long line, where a reader's widths of
// the face have moved the letters from the marks by half a point; a word
// a kashida stretches as one word; ۀ as heh and a hamza above; a joined
// yeh with the hamza above as yeh with hamza above; shadda with a vowel
// below it; a number, a date and the Arabic comma between words; in
// Arabic and in Persian text, plain and bold.
TEST_F(PrintJob, AJustifiedVowelledParagraphReadsBackWordForWord) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const struct {
    const char* language;
    std::string text;
  } cases[] = {
      {"\\la1@",
       "للرفع الضمة، وللنصب الفتحة، وللجزم السكون. فتقول: يسافرُ التاجرُ، ولن يسافرَ التاجرُ، ومررت بالتاجرِ. "
       "جاء هؤلاءِ ورأيت هؤلاءِ، وهذا رجلٌ كريمٍ. كقولك: فُتح الباب وسكتّ. المعرِّف يُقلِّبُ الكلامَ بِرفق، "
       "وكتبه سنة 742، وقرأته في 1405/9/26 بين الفوائد والمسائل. "},
      {"\\la0@",
       "همهٔ مردم نسخهٔ دوم را در خانهٔ خود داشتند، و مسئله‌ها را در "
       "سال "
       "612 "
       "آمده "
       "می‌دانستند. "
       "بِرو و اندازهٔ کار را بدان؛ که دانش چراغ است و خرد راه است، و هر که این دو را دارد گم "
       "نمی‌شود. "},
  };
  ASSERT_TRUE(print_.Init());
  for (const auto& c : cases)
    for (const char* style : {"", "\\be"}) {
      SCOPED_TRACE(testing::Message() << c.language << " " << style);
      std::string text;
      for (int i = 0; i < 4; ++i) text += c.text;
      print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
      ASSERT_EQ(
          print_.Print(std::string("\\af\\fa0@\\fs14@") + style + c.language + printtest::PrintText(text) + "\\p}",
                       nullptr, 0),
          view::KxPrint::kDone);
      EXPECT_EQ(testing_support::PrintedWords(PdfText(Pdf())), testing_support::PrintedWords(text));
    }
}

// Search hits print underlined: a vowelled text read back by pdftotext as
// printed plain, every mark there and after its letter, a lam-alef's marks
// after the alef. The words in turn and each word many times running, so
// that the marks fall at many places on the page.
TEST_F(PrintJob, UnderlinedVowelledWordsReadBackAsPrintedPlain) {
  if (!OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::vector<std::string> words = {"كلاّ", "مدّ", "بَ", "ربّ", "لاً", "علیٌّ", "قالَ", "حقّ", "إلّا", "مُلاًّ"};
  ASSERT_TRUE(print_.Init());
  const auto read = [&](const std::string& text) {
    print_.AttachDC(platform::PrinterDC::ForFile(Pdf(), printtest::kA4));
    EXPECT_EQ(print_.Print("\\af\\fa0@\\fs14@\\la1@" + text + "\\p}", nullptr, 0), view::KxPrint::kDone);
    return PdfText(Pdf());
  };
  // Each hit begins a run of its own, which a right-to-left mark opens.
  const auto withoutMarks = [](std::string text) {
    for (std::size_t p = text.find("\u200f"); p != std::string::npos; p = text.find("\u200f")) text.erase(p, 3);
    return text;
  };
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "each word running" : "the words in turn");
    std::string all, plain, hits;
    for (int i = 0; i < 400; ++i) {
      const std::size_t w = running ? static_cast<std::size_t>(i / 40) : static_cast<std::size_t>(i) % words.size();
      const std::string word = printtest::PrintText(words[w] + " ");
      all += words[w] + " ";
      plain += word;
      hits += (i + i / 10) % 2 ? word : "\\ue" + word + "\\ud";
    }
    const std::string asPlain = read(plain);
    EXPECT_EQ(testing_support::PrintedWords(asPlain), testing_support::PrintedWords(all));
    EXPECT_EQ(read("\\ue" + plain), asPlain);
    EXPECT_EQ(withoutMarks(read(hits)), withoutMarks(asPlain));
  }
}

TEST(PrintProgress, ShowsThePageOfHowManyAndTheShareDone) {
  view::KxPrnAbort p;
  p.CreateModeless();
  p.SetPageRange(1, 10);
  p.SetPage(3);
  EXPECT_EQ(p.PageText(), "Page  3  of  10");
  EXPECT_EQ(p.PercentText(), "30%");
  EXPECT_EQ(view::KxPrnAbort::Percent(1, 3), 33);
  EXPECT_EQ(view::KxPrnAbort::Percent(3, 7), 42);
  // A job of no pages has no share to show, and no division by zero.
  p.SetPageRange(1, 0);
  p.SetPage(1);
  EXPECT_EQ(p.PercentText(), "0%");
  p.AbortPrint();
  EXPECT_TRUE(view::KxPrnAbort::UserAbort());
  view::KxPrnAbort fresh;
  EXPECT_FALSE(view::KxPrnAbort::UserAbort());
}

}  // namespace
