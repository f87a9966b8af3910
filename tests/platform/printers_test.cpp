// The printers: the PDF printer always, the queues of a stand-in print
// system with a job reaching it as a PDF, papers by their queue names, and
// a printer context's files.
#include "platform/printers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/printerdc.h"
#include "support/scratchfolder.h"

namespace {

using namespace platform;

// Runs printer contexts against a fake list of queues and against real files in a scratch folder.
// SetPrinterList swaps the list the printers are taken from, so the test that installs FakeQueues
// takes it out again before the fake goes. OnePage drives a whole job, the fake's Submit notes
// what arrived, and Head reads the first bytes to tell a PDF from PostScript. Head shrinks its
// result to the bytes really read, so a missing or short file gives a shorter string, not padding.
std::string Head(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

// The two queues are opposites in the flags the tests rest on: lab is the default and greyscale,
// office neither. A job is recorded even when accept is false, and the PDF's head is taken during
// Submit, so the checks do not need the file to outlive the call.
class FakeQueues : public PrinterList {
 public:
  std::vector<PrinterInfo> Queues() override {
    PrinterInfo lab{"lab", "Laser in the lab", "idle", false, true, false, {"iso_a4_210x297mm"}, {}, {}};
    PrinterInfo office{"office", "Office colour", "stopped", false, false, true, {"na_letter_8.5x11in"}, {}, {}};
    return {lab, office};
  }
  bool Submit(const std::string& queue, const std::string& pdfPath, const std::string& title,
              const std::string&) override {
    queues.push_back(queue);
    titles.push_back(title);
    heads.push_back(Head(pdfPath, 5));
    return accept;
  }
  std::vector<std::string> queues, titles, heads;
  bool accept = true;
};

// Draws one page on `dc`; EndDoc's answer.
int OnePage(PrinterDC& dc) {
  if (dc.StartDoc("a job") <= 0 || dc.StartPage() <= 0) return SP_ERROR;
  dc.FillSolidRect({100, -100, 500, -300}, RGB(200, 0, 0));
  if (dc.EndPage() <= 0) return SP_ERROR;
  return dc.EndDoc();
}

TEST(Printers, QueuesComeDefaultFirstThenThePdfPrinterAndAJobReachesTheQueueAsAPdf) {
  FakeQueues fake;
  SetPrinterList(&fake);
  const std::vector<PrinterInfo> printers = Printers();
  ASSERT_EQ(printers.size(), 3u);
  EXPECT_EQ(printers[0].name, "lab");
  EXPECT_TRUE(printers[0].isDefault);
  EXPECT_EQ(printers[1].name, "office");
  EXPECT_TRUE(printers[2].pdf);
  EXPECT_EQ(printers[2].name, kPdfPrinter);

  auto dc = MakePrinterDC(printers[0], {2100, 2970}, "");
  EXPECT_EQ(dc->GetDeviceCaps(NUMCOLORS), 2) << "a greyscale queue takes the monochrome palette";
  EXPECT_EQ(OnePage(*dc), 1);
  ASSERT_EQ(fake.queues.size(), 1u);
  EXPECT_EQ(fake.queues[0], "lab");
  EXPECT_EQ(fake.titles[0], "a job");
  EXPECT_EQ(fake.heads[0], "%PDF-");
  EXPECT_EQ(dc->GetTarget(), PrinterDC::Target::Queue);

  // The flag is read when a job arrives, so the same fake turns down the next one; the refusal has
  // to come back through OnePage as SP_ERROR.
  fake.accept = false;
  auto refused = MakePrinterDC(printers[1], {2159, 2794}, "");
  EXPECT_EQ(refused->GetDeviceCaps(NUMCOLORS), 256);
  EXPECT_EQ(OnePage(*refused), SP_ERROR);
  EXPECT_FALSE(refused->LastError().empty());
  SetPrinterList(nullptr);
}

TEST(Printers, WithNoPrintSystemAnsweringOnlyThePdfPrinterShows) {
  const char* before = std::getenv("CUPS_SERVER");
  // The value is copied because setenv may invalidate the pointer; the pointer itself then serves
  // only to tell unset from empty when restoring.
  const std::string saved = before ? before : "";
  ::setenv("CUPS_SERVER", "/nonexistent/tavelon-cups.sock", 1);
  SetPrinterList(nullptr);
  const std::vector<PrinterInfo> printers = Printers();
  // Restored before the checks, because a failing ASSERT leaves the test at once.
  if (before)
    ::setenv("CUPS_SERVER", saved.c_str(), 1);
  else
    ::unsetenv("CUPS_SERVER");
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_TRUE(printers[0].pdf);
  EXPECT_TRUE(printers[0].isDefault);
}

TEST(Printers, PapersByTheirQueueNames) {
  struct Case {
    const char* media;
    std::optional<SIZE> size;
  };
  // An inch is 254 tenths of a millimetre, so 8.5 by 11 gives 2159 by 2794. A name without a size,
  // in feet or with a negative side has no paper; nor has one 9.9 mm wide, while 10 mm, 100
  // tenths, passes.
  const Case cases[] = {
      {"iso_a4_210x297mm", SIZE{2100, 2970}}, {"na_letter_8.5x11in", SIZE{2159, 2794}},
      {"iso_a5_148x210mm", SIZE{1480, 2100}}, {"custom_max", std::nullopt},
      {"na_x_8x9ft", std::nullopt},           {"bad_-1x5mm", std::nullopt},
      {"x_0.01x0.01mm", std::nullopt},        {"x_9.9x297mm", std::nullopt},
      {"x_210x0.3in", std::nullopt},          {"x_10x10mm", SIZE{100, 100}},
  };
  for (const Case& c : cases) {
    const auto got = PaperOfMedia(c.media);
    ASSERT_EQ(got.has_value(), c.size.has_value()) << c.media;
    if (!got) continue;
    EXPECT_EQ(got->cx, c.size->cx) << c.media;
    EXPECT_EQ(got->cy, c.size->cy) << c.media;
  }
  EXPECT_EQ(StandardPapers().front().name, "A4");
}

TEST(PrinterDc, AFileAppearsOnlyWhenTheDocumentEndsAndAnAbortLeavesNothing) {
  testing_support::ScratchFolder scratch;
  for (const char* name : {"out.pdf", "out.ps"}) {
    const std::string path = scratch / name;
    auto dc = PrinterDC::ForFile(path, {2100, 2970});
    ASSERT_GT(dc->StartDoc("doc"), 0);
    ASSERT_GT(dc->StartPage(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_GT(dc->EndPage(), 0);
    ASSERT_GT(dc->EndDoc(), 0);
    EXPECT_EQ(Head(path, 4), std::string(name).ends_with(".ps") ? "%!PS" : "%PDF") << name;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  }
  const std::string aborted = scratch / "aborted.pdf";
  auto dc = PrinterDC::ForFile(aborted, {2100, 2970});
  ASSERT_GT(dc->StartDoc("doc"), 0);
  ASSERT_GT(dc->StartPage(), 0);
  ASSERT_GT(dc->AbortDoc(), 0);
  EXPECT_FALSE(std::filesystem::exists(aborted));
  EXPECT_FALSE(std::filesystem::exists(aborted + ".part"));
  // A folder that cannot be written: the document does not start.
  auto nowhere = PrinterDC::ForFile("/nonexistent/folder/x.pdf", {2100, 2970});
  EXPECT_EQ(nowhere->StartDoc("doc"), SP_ERROR);
  // The paper size is known even though no document started: 2100 tenths are told as 210 whole
  // millimetres.
  EXPECT_EQ(nowhere->GetDeviceCaps(HORZSIZE), 210);
  EXPECT_EQ(nowhere->GetDeviceCaps(VERTSIZE), 297);
}

}  // namespace
