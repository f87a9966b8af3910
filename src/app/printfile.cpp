/*
 * Asks for the file a print job goes to and sees that its name has a print extension. AskPrintFile
 * gathers language, skin and starting folder into one request, runs the dialog, and takes the
 * chosen path through NativePath and then WithPrintExtension. A cancelled dialog gives nullopt.
 */
#include "printfile.h"

#include <filesystem>
#include <memory>

#include "data/kxtavlinfo.h"
#include "edit/kxfiledlg.h"
#include "platform/filename.h"
#include "platform/shellnamespace.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace app {

namespace {

// Only `text` is lowered, and only A to Z, so `end` must be given in lower case: "Report.PDF" ends
// in ".pdf".
bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[text.size() - end.size() + i];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) return false;
  }
  return true;
}

}  // namespace

std::string WithPrintExtension(std::string path) {
  // Another extension is kept, not replaced: "a.txt" becomes "a.txt.pdf".
  if (!EndsWith(path, ".pdf") && !EndsWith(path, ".ps")) path += ".pdf";
  return path;
}

std::optional<std::string> AskPrintFile(platform::Window* parent, const std::string& current) {
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  // Looked up on the first call only; if it is null, the dialog runs without a skin every time.
  static const skins::Table* table = skins::FindTable("file_dialog");
  KxTavlInfo* provider = shell::Program::Get().provider;
  std::unique_ptr<skins::Skin> skin;
  if (table && provider)
    skin = std::make_unique<skins::Skin>(*table, language,
                                         [provider](int number) { return provider->GetDataFileName(number); });
  FileDialogRequest request;
  request.open = false;
  // The Persian and Arabic edits draw no Latin letters, so the pattern is
  // shown in the English dialog only; the others list every file.
  if (language == foundation::Language::English) request.filters = {"PDF Files( *.pdf )", "All Files( *.* )"};
  request.section = "PrintFileDlg";
  request.initialFolder = platform::ProgramPathOf(std::filesystem::path(current).parent_path().string());
  request.title = "Print to File";
  request.language = language;
  // The request holds a plain pointer, so `skin` must live until RunFileDialog returns.
  request.skin = skin.get();
  const std::optional<std::string> chosen = RunFileDialog(parent, request);
  if (!chosen) return std::nullopt;
  return WithPrintExtension(platform::NativePath(*chosen));
}

}  // namespace app
