/*
 * Prints one volume of a book to a PDF without a window. RunPrintPdf sets up profile, language and
 * shell services, opens the library and checks the book number; PrintVolumeToPdf then joins the
 * report header and the volume's text and runs them through KxTavelPrint onto a file device. A
 * failure there comes back as -1 with a message, which RunPrintPdf writes to standard error before
 * returning 1.
 */
#include "printpdf.h"

#include <cstdio>
#include <memory>
#include <string>

#include "data/kxtavlinfo.h"
#include "foundation/kxparafontmanager.h"
#include "pages/reading/booktexts.h"
#include "platform/printerdc.h"
#include "platform/profile.h"
#include "shell/kxapppage.h"
#include "shell/kxtavelprint.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/kxtvprnabort.h"
#include "shell/reportheader.h"
#include "shell/shellservices.h"

namespace {

// In tenths of a millimetre: 210 by 297 mm.
constexpr platform::SIZE kA4{2100, 2970};

int Fail(const std::string& why) {
  std::fprintf(stderr, "tavelon: %s\n", why.c_str());
  return 1;
}

}  // namespace

int RunPrintPdf(const CommandLine& line) {
  // The user's settings are read, never written.
  platform::SetAppProfile(std::make_unique<platform::Profile>());
  KxTvlLang::Program().SetLanguage(line.language.value_or(foundation::Language::Persian));
  shell::ShellServices::Install();
  // Uninstalls the services on every return below. It is declared before the provider, so it is
  // destroyed after it.
  struct Uninstall {
    ~Uninstall() { shell::ShellServices::Uninstall(); }
  } uninstall;
  KxTavlInfo provider(line.libraryFolder + "/");
  if (!provider.IsUsable()) return Fail("the library in " + line.libraryFolder + " cannot be read");
  // The sign is tested first, so a negative number is never looked up; a negative first paragraph
  // means there is no such book.
  if (line.printBook < 0 || provider.GetBookFirstParag(line.printBook) < 0)
    return Fail("there is no book " + std::to_string(line.printBook) + " in the library");
  std::string error;
  const int pages = app::PrintVolumeToPdf(provider, line.printBook, 0, line.printPdf, &error);
  if (pages < 0) return Fail(error);
  std::printf("%d pages printed to %s\n", pages, line.printPdf.c_str());
  return 0;
}

namespace app {

int PrintVolumeToPdf(KxTavlInfo& provider, int book, int section, const std::string& pdf, std::string* error) {
  // What the print dialog gives by default: the report header, footnotes,
  // the whole volume, the remembered zoom.
  std::string text = KxTavelUtil::HeaderTemplate();
  if (KxTvlLang::Program().GetLanguage() == foundation::Language::English) text += "\\lr";
  shell::AppendReportHeader(text, kExportBookView);
  const auto body = pages::RangeText(provider, book, section, 1, -1, 1);
  // `error` is written without a null test, so callers must pass a string. Sections count from 0
  // but the message from 1: section 0 is "volume 1".
  if (!body) {
    *error = "volume " + std::to_string(section + 1) + " of book " + std::to_string(book) + " has no text";
    return -1;
  }
  text += *body;
  foundation::TheParaFontManager().SetZoom(platform::AppProfile().GetInt("Print", "Size", 100));

  KxTvPrnAbort progress;
  KxTavelPrint print(&progress, [&provider](int n) { return provider.GetDataFileName(n); });
  print.Init();
  print.AttachDC(platform::PrinterDC::ForFile(pdf, kA4));
  const int result = print.Print(text, nullptr, 1);
  // Done before the result is tested, so a failed job gives up its fonts too.
  print.RemovePrintFonts();
  if (result != view::KxPrint::kDone) {
    *error = "cannot print to " + pdf;
    return -1;
  }
  return print.PagesPrinted();
}

}  // namespace app
