#include "shell/kxtavelprndlg.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "foundation/kxparafontmanager.h"
#include "platform/printerdc.h"
#include "platform/profile.h"
#include "shell/kxtavelprint.h"

namespace {

// Per export kind: the text of choices 1..3 (0 hidden) and the range mode
// each gives.
struct KindChoices {
  int text[3];
  int mode[3];
};

KindChoices ChoicesOf(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return {{0, 0, 0}, {0, 0, 0}};
    case 3:
    case 15:
      return {{37, 35, 0}, {1, 3, 2}};  // the third is the page range, its label the edits
    case 4:
      return {{39, 38, 0}, {0, 1, 0}};
    case 6:
      return {{43, 42, 0}, {0, 1, 0}};
    case 7:
      return {{41, 35, 40}, {0, 3, 1}};
    case 8:
    case 10:
      return {{39, 35, 38}, {0, 3, 1}};
    default:  // 0, 5, 9, 11, 12, 13
      return {{36, 35, 0}, {0, 3, 0}};
  }
}

int Number(const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

}  // namespace

KxTavelPrnDlg::KxTavelPrnDlg(KxTavelPrint& print, KxPrintSettings& settings, int kind, int hasSelection,
                             std::string pdfFolder)
    : print_(print), settings_(settings), kind_(kind) {
  printers_ = platform::Printers();
  for (std::size_t i = 0; i < printers_.size(); ++i)
    if (printers_[i].isDefault) {
      printer_ = static_cast<int>(i);
      break;
    }
  ReadPapers();
  const view::KxMargins m = print_.GetMargins();
  margins_[kLeft] = m.left * 10;
  margins_[kTop] = m.top * 10;
  margins_[kRight] = m.right * 10;
  margins_[kBottom] = m.bottom * 10;
  for (int& v : margins_) v = std::max(v, kMinMargin);
  // A new name in the folder, so no earlier printout is overwritten.
  char name[64];
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  std::strftime(name, sizeof name, "/Tavelon-%Y%m%d-%H%M%S", &t);
  outputFile_ = pdfFolder + name + ".pdf";
  for (int n = 2; std::filesystem::exists(outputFile_); ++n)
    outputFile_ = pdfFolder + name + "-" + std::to_string(n) + ".pdf";
  const bool selectionFirst =
      hasSelection && (kind == 0 || kind == 3 || kind == 5 || (kind >= 7 && kind <= 13) || kind == 15);
  ticked_ = selectionFirst ? 2 : 1;
  zoom_ = std::clamp(platform::AppProfile().GetInt("Print", "Size", 100), 10, 400);
}

void KxTavelPrnDlg::ChoosePrinter(int index) {
  if (index < 0 || index >= static_cast<int>(printers_.size())) return;
  printer_ = index;
  ReadPapers();
}

void KxTavelPrnDlg::PressNetwork() {
  const std::string current = printers_.empty() ? "" : printers_[static_cast<std::size_t>(printer_)].name;
  printers_ = platform::Printers();
  printer_ = 0;
  for (std::size_t i = 0; i < printers_.size(); ++i)
    if (printers_[i].name == current) printer_ = static_cast<int>(i);
  ReadPapers();
}

const std::vector<std::string>& KxTavelPrnDlg::Sources() const {
  static const std::vector<std::string> none;
  return printers_.empty() ? none : printers_[static_cast<std::size_t>(printer_)].sources;
}

void KxTavelPrnDlg::ChooseSource(int index) {
  if (index < 0 || index > static_cast<int>(Sources().size())) return;
  source_ = index;
}

void KxTavelPrnDlg::ReadPapers() {
  source_ = 0;
  papers_.clear();
  if (!printers_.empty())
    for (const std::string& media : printers_[static_cast<std::size_t>(printer_)].media)
      if (const auto size = platform::PaperOfMedia(media)) papers_.push_back({media, *size});
  if (papers_.empty()) papers_ = platform::StandardPapers();
  paper_ = 0;
  for (std::size_t i = 0; i < papers_.size(); ++i)
    if (papers_[i].name == "A4" || papers_[i].name.starts_with("iso_a4_")) {
      paper_ = static_cast<int>(i);
      break;
    }
}

void KxTavelPrnDlg::ChoosePaper(int index) {
  if (index >= 0 && index < static_cast<int>(papers_.size())) paper_ = index;
}

platform::SIZE KxTavelPrnDlg::PaperTenths() const {
  const platform::SIZE s = papers_[static_cast<std::size_t>(paper_)].tenths;
  return landscape_ ? platform::SIZE{s.cy, s.cx} : s;
}

void KxTavelPrnDlg::SetMargin(Side side, int hundredths) { margins_[side] = std::max(hundredths, kMinMargin); }

bool KxTavelPrnDlg::ChoiceShown(int choice) const {
  if (choice < 1 || choice > 3) return false;
  if (choice == 3 && PageRangeShown()) return true;
  return ChoicesOf(kind_).text[choice - 1] != 0;
}

int KxTavelPrnDlg::ChoiceText(int choice) const {
  return choice >= 1 && choice <= 3 ? ChoicesOf(kind_).text[choice - 1] : 0;
}

void KxTavelPrnDlg::Tick(int choice) {
  if (ChoiceShown(choice)) ticked_ = choice;
}

void KxTavelPrnDlg::EditPage(bool first, const std::string& text) {
  (first ? firstPage_ : lastPage_) = text;
  if (PageRangeShown()) ticked_ = 3;
}

void KxTavelPrnDlg::SetZoom(int percent) { zoom_ = std::clamp(percent, 10, 400); }

std::string KxTavelPrnDlg::ZoomLabel(bool english) const {
  char text[16];
  std::snprintf(text, sizeof text, english ? "%d%%" : "%%%d", zoom_);
  std::string s = text;
  if (!english) std::reverse(s.begin(), s.end());
  return s;
}

void KxTavelPrnDlg::Print() {
  settings_.header = header ? 1 : 0;
  settings_.footnotes = footnotes ? 1 : 0;
  if (kind_ == 1 || kind_ == 2)
    settings_.rangeMode = 0;
  else if (ChoiceShown(ticked_))
    settings_.rangeMode = ChoicesOf(kind_).mode[ticked_ - 1];
  int first = Number(firstPage_), last = Number(lastPage_);
  if (first > last) std::swap(first, last);
  settings_.firstPage = first;
  settings_.lastPage = last;
  settings_.zoom = zoom_;
  foundation::TheParaFontManager().SetZoom(zoom_);
  platform::AppProfile().WriteInt("Print", "Size", zoom_);
  print_.SetMargins(margins_[kLeft] / 10, margins_[kRight] / 10, margins_[kTop] / 10, margins_[kBottom] / 10);
}

int KxTavelPrnDlg::PrintText(const std::string& text) {
  print_.DetachDC();
  if (!printers_.empty()) {
    platform::PrinterInfo printer = printers_[static_cast<std::size_t>(printer_)];
    printer.source = source_ > 0 ? printer.sources[static_cast<std::size_t>(source_ - 1)] : std::string();
    print_.AttachDC(platform::MakePrinterDC(printer, PaperTenths(), outputFile_));
  }
  return print_.Print(text, nullptr, settings_.header);
}
