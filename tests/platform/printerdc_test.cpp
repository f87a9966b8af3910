// Where a printout to a file goes: to a file of its own beside the one
// named, put in place when the document ends, through the links the name
// has and never over anything that is not a file.
#include "platform/printerdc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratchfolder.h"
#include "support/specialfiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

// Prints through a file printer context into a fresh ScratchFolder, then judges the result by what
// lies in that folder. Where a whole document is wanted, PrintBlankPage runs it from StartDoc to
// EndDoc; the refusal and abort tests hold the context themselves, since they never reach EndDoc.
// Others counts the entries a test did not expect, which catches a leftover temporary without
// knowing its name. Sizes are in tenths of a millimetre, so 2100 by 2970 is 210 by 297 mm.
constexpr platform::SIZE kA4{2100, 2970};

// One blank page printed to `name`; the document's result.
int PrintBlankPage(const std::string& name) {
  auto dc = platform::PrinterDC::ForFile(name, kA4);
  // A start that gives zero or less ends the attempt here, so no page call reaches a document that
  // never opened.
  if (dc->StartDoc("blank") <= 0) return platform::SP_ERROR;
  dc->StartPage();
  dc->EndPage();
  return dc->EndDoc();
}

// Searching backwards from position 0 can match only at the very start, so an empty file does not
// pass.
bool IsPdf(const std::string& name) { return ScratchFolder::Read(name).rfind("%PDF-", 0) == 0; }

// The folder's entries but those named.
int Others(const ScratchFolder& dir, std::initializer_list<std::string> known) {
  // Only the top level is listed, and a known name that is absent goes unnoticed, so callers may
  // name entries that exist on some machines only.
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) {
    bool listed = false;
    for (const std::string& k : known) listed = listed || e.path().filename() == k;
    n += !listed;
  }
  return n;
}

TEST(PrinterFile, AFileNamedDotPartBesideTheTargetIsNeverWritten) {
  const struct {
    const char* what;
    bool link;  // out.pdf.part is a link to another file, or the user's own file
  } cases[] = {{"a planted link", true}, {"a file of the user's", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string victim = dir.Write("victim.txt", "someone else's");
    if (c.link)
      fs::create_symlink(victim, dir / "out.pdf.part");
    else
      dir.Write("out.pdf.part", "the user's own");
    ASSERT_EQ(PrintBlankPage(dir / "out.pdf"), 1);
    EXPECT_TRUE(IsPdf(dir / "out.pdf"));
    EXPECT_EQ(ScratchFolder::Read(victim), "someone else's");
    EXPECT_EQ(fs::is_symlink(dir / "out.pdf.part"), c.link);
    if (!c.link) {
      EXPECT_EQ(ScratchFolder::Read(dir / "out.pdf.part"), "the user's own");
    }
    EXPECT_EQ(Others(dir, {"victim.txt", "out.pdf.part", "out.pdf"}), 0) << "no temporary is left";
  }
}

TEST(PrinterFile, ALinkedTargetIsReplacedWhereItLiesAndTheLinkStays) {
  ScratchFolder dir;
  fs::create_directories(dir / "papers");
  const std::string real = dir.Write("papers/real.pdf", "an older printout");
  ::chmod(real.c_str(), 0640);
  // A relative link is resolved from the folder holding the link, not from the working directory.
  fs::create_symlink("papers/real.pdf", dir / "link.pdf");
  ASSERT_EQ(PrintBlankPage(dir / "link.pdf"), 1);
  EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
  EXPECT_TRUE(IsPdf(real));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0640)) << "the file keeps its permissions";
  EXPECT_EQ(Others(dir, {"papers", "link.pdf"}), 0);
}

TEST(PrinterFile, ANameThatIsNoFileIsRefusedAndLeftAlone) {
  ScratchFolder dir;
  fs::create_directories(dir / "folder.pdf");
  // Opening a pipe for writing can wait for a reader, so a printer that did not check first could
  // hang here.
  ASSERT_EQ(::mkfifo((dir / "pipe.pdf").c_str(), 0600), 0);
  const std::string device = testing_support::DeviceToLinkTo(dir / "device node", "/dev/full");
  std::vector<std::string> names = {"folder.pdf", "pipe.pdf", "loop1.pdf"};
  if (!device.empty()) {
    fs::create_symlink(device, dir / "device.pdf");
    names.push_back("device.pdf");
  } else {
    std::printf("no device node here, nor a /dev/full that is one: the link to a device is left out\n");
  }
  // Each link leads to the other, so following them never reaches a file; a link may be made
  // before its target exists.
  fs::create_symlink("loop2.pdf", dir / "loop1.pdf");
  fs::create_symlink("loop1.pdf", dir / "loop2.pdf");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto dc = platform::PrinterDC::ForFile(dir / name, kA4);
    EXPECT_LE(dc->StartDoc("refused"), 0);
    EXPECT_FALSE(dc->InDoc());
    EXPECT_FALSE(dc->LastError().empty());
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.pdf"));
  EXPECT_TRUE(fs::is_empty(dir / "folder.pdf"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.pdf"));
  if (!device.empty()) {
    EXPECT_TRUE(testing_support::IsDevice(device));
  }
  EXPECT_EQ(Others(dir, {"folder.pdf", "pipe.pdf", "device.pdf", "device node", "loop1.pdf", "loop2.pdf"}), 0);
}

TEST(PrinterFile, AnAbortedDocumentLeavesTheOldFileAsItWas) {
  ScratchFolder dir;
  const std::string name = dir.Write("out.pdf", "an older printout");
  auto dc = platform::PrinterDC::ForFile(name, kA4);
  ASSERT_GT(dc->StartDoc("aborted"), 0);
  // A finished page precedes the abort, so the old file has to survive more than an empty start.
  dc->StartPage();
  dc->EndPage();
  EXPECT_EQ(dc->AbortDoc(), 1);
  EXPECT_EQ(ScratchFolder::Read(name), "an older printout");
  EXPECT_EQ(Others(dir, {"out.pdf"}), 0);
}

}  // namespace
