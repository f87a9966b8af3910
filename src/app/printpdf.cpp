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
  struct Uninstall {
    ~Uninstall() { shell::ShellServices::Uninstall(); }
  } uninstall;
  KxTavlInfo provider(line.libraryFolder + "/");
  if (!provider.IsUsable()) return Fail("the library in " + line.libraryFolder + " cannot be read");
  if (line.printBook < 0 || provider.GetBookFirstParag(line.printBook) < 0)
    return Fail("there is no book " + std::to_string(line.printBook) + " in the library");

  // What the print dialog gives by default: the report header, footnotes,
  // the whole first volume, the remembered zoom.
  std::string text = KxTavelUtil::HeaderTemplate();
  if (KxTvlLang::Program().GetLanguage() == foundation::Language::English) text += "\\lr";
  shell::AppendReportHeader(text, kExportBookView);
  const auto body = pages::RangeText(provider, line.printBook, 0, 1, -1, 1);
  if (!body) return Fail("the first volume of book " + std::to_string(line.printBook) + " has no text");
  text += *body;
  foundation::TheParaFontManager().SetZoom(platform::AppProfile().GetInt("Print", "Size", 100));

  KxTvPrnAbort progress;
  KxTavelPrint print(&progress, [&provider](int n) { return provider.GetDataFileName(n); });
  print.Init();
  print.AttachDC(platform::PrinterDC::ForFile(line.printPdf, kA4));
  const int result = print.Print(text, nullptr, 1);
  print.RemovePrintFonts();
  if (result != view::KxPrint::kDone) return Fail("cannot print to " + line.printPdf);
  std::printf("%d pages printed to %s\n", print.PagesPrinted(), line.printPdf.c_str());
  return 0;
}
