#include "shell/kxtavelutil.h"

#include <algorithm>
#include <vector>
#include <filesystem>
#include <array>
#include <optional>
#include <cstdio>

#include "convert/kxconvrt.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxparagraph.h"
#include "foundation/kxstaticcollect.h"
#include "foundation/kxsuperlist.h"
#include "foundation/messagerun.h"
#include "platform/cursor.h"
#include "platform/profile.h"
#include "platform/sysmetrics.h"
#include "shell/kxapppage.h"
#include "shell/kxcursettings.h"
#include "shell/notesdoc.h"
#include "shell/parts.h"
#include "shell/kxtvllang.h"
#include "skins/skinregistry.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxpalette.h"
#include "view/kxvinfo.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

struct Border {
  int width;
  int band;   // height of the top and bottom bands
  int right;  // where the right strip starts
  int sheet;  // the strips' sheet; the bands' is the next
};
constexpr Border kBorders[] = {{1024, 84, 912, 0}, {1152, 132, 976, 2}, {1280, 212, 1040, 4}};

const Border* BorderFor(int width) {
  for (const Border& b : kBorders)
    if (b.width == width) return &b;
  return nullptr;
}

// The print glyph that fills a header line between its two ends.
constexpr char kFill = static_cast<char>(175);

}  // namespace

KxTavelUtil::KxTavelUtil(skins::Skin::DataFileName files, std::unique_ptr<shell::NotesDoc> notes)
    : files_(std::move(files)), notes_(std::move(notes)) {
  lineState_ = AppProfile().GetInt("Util", "LineState", 0);
  LoadBackgrounds();
}

KxTavelUtil::~KxTavelUtil() {
  AppProfile().WriteInt("Util", "LineState", lineState_);
  box_.reset();
  boxSkin_.reset();
  bands_.reset();
  strips_.reset();
  notes_.reset();
}

std::string KxTavelUtil::ResearchFile(std::string_view name) const {
  std::string path = research_;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + std::string(name);
}

const std::uint8_t* KxTavelUtil::GetCollateTable() const { return glyph::CollationTable().data(); }

std::unique_ptr<KxStaticCollect> KxTavelUtil::GetKeyLabels(int layout) {
  if (layout < 0 || layout > 6) layout = 0;
  const glyph::KeyLabelTable& table = glyph::KeyLabels(layout == 6 ? 2 : layout);
  auto labels = std::make_unique<KxStaticCollect>(static_cast<int32_t>(table.size()),
                                                  reinterpret_cast<const char*>(table.data()), 2, 0, nullptr);
  labels->Freeze();
  return labels;
}

void KxTavelUtil::LoadBackgrounds() {
  strips_.reset();
  bands_.reset();
  backgroundWidth_ = GetSystemMetrics(SM_CXSCREEN);
  const Border* border = BorderFor(backgroundWidth_);
  const skins::Table* table = skins::FindTable("screen_border");
  if (!border || !table) return;
  strips_ = std::make_unique<skins::Skin>(*table, foundation::Language::Persian, files_, border->sheet);
  bands_ = std::make_unique<skins::Skin>(*table, foundation::Language::Persian, files_, border->sheet + 1);
}

void KxTavelUtil::DrawBackground(DC* dc) {
  if (!dc) return;
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  if (w != backgroundWidth_) LoadBackgrounds();
  if (backgroundWidth_ <= 800) return;
  const Border* border = BorderFor(backgroundWidth_);
  if (!border) {
    dc->FillSolidRect({0, 0, w, h}, RGB(0, 0, 0));
    return;
  }
  const int x = (w - border->width) / 2, y = (h - (2 * border->band + 600)) / 2;
  const std::string n = std::to_string(border->width);
  auto draw = [&](skins::Skin* skin, const std::string& piece, int px, int py) {
    if (KxImage* image = skin ? skin->Piece(piece + "." + n) : nullptr) image->Draw(dc, px, py);
  };
  draw(strips_.get(), "left", x, y + border->band);
  draw(strips_.get(), "right", x + border->right, y + border->band);
  draw(bands_.get(), "top", x, y);
  draw(bands_.get(), "bottom", x, y + border->band + 600);
}

void KxTavelUtil::BuildMessageBox() {
  box_.reset();
  boxSkin_.reset();
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  const skins::Table* table = skins::FindTable("message_box");
  if (!table || !KxTvlLang::Program().ChosenLanguage()) return;
  boxSkin_ = std::make_unique<skins::Skin>(*table, language, files_);
  auto piece = [&](const std::string& name) { return boxSkin_->Piece(name); };
  auto faces = [&](const std::string& name) {
    return std::array<KxImage*, 3>{piece(name + ".normal"), piece(name + ".hover"), piece(name + ".pressed")};
  };
  box_ = std::make_unique<KxMessageBox>();
  KxImage* background = piece("background");
  box_->SetBackgrounds(background, background, background, nullptr, foundation::kBlack);
  const auto single = faces("single"), ok = faces("ok");
  box_->SetCancelImages(single[0], single[1], single[2], nullptr);
  const auto yes2 = faces("yesno.yes"), no2 = faces("yesno.no");
  box_->SetYesNoImages(yes2[0], yes2[1], yes2[2], no2[0], no2[1], no2[2], nullptr);
  const auto yes3 = faces("yesnocancel.yes"), no3 = faces("yesnocancel.no"), cancel3 = faces("yesnocancel.cancel");
  box_->SetYesNoCancelImages(yes3[0], yes3[1], yes3[2], no3[0], no3[1], no3[2], cancel3[0], cancel3[1], cancel3[2],
                             nullptr);
  const auto okc = faces("okcancel.ok"), cancel2 = faces("okcancel.cancel");
  box_->SetOkCancelImages(okc[0], okc[1], okc[2], cancel2[0], cancel2[1], cancel2[2], nullptr);
  box_->SetOkImages(ok[0], ok[1], ok[2], nullptr);
  box_->SetButtonRects(boxSkin_->Place("single"), boxSkin_->Place("two.1"), boxSkin_->Place("two.2"),
                       boxSkin_->Place("three.1"), boxSkin_->Place("three.2"), boxSkin_->Place("three.3"));
  box_->SetTextArea(boxSkin_->Place("text"), language == foundation::Language::English ? 1 : 90, KxColor(255, 252, 226),
                    KxColor(0, 20, 183), language);
}

void KxTavelUtil::RebuildMessageBox() { BuildMessageBox(); }

int KxTavelUtil::Message(int entry, int set) { return Message(KxTvlLang::Program().Text(entry), set); }

int KxTavelUtil::Message(const char* text, int set) { return box_ ? box_->Show(text, set) : -1; }

namespace {

// A line of the message box holds about this many characters of the English
// face.
constexpr std::size_t kLatinLine = 34;

}  // namespace

std::string KxTavelUtil::NamesThatFit(const std::vector<std::string>& names) {
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string next = (i > 0 ? ", " : "") + names[i];
    // Room is kept for the ", ..." that says more were left out.
    const std::size_t room = i + 1 < names.size() ? kLatinLine - 5 : kLatinLine;
    if (i > 0 && line.size() + next.size() > room) return line + ", ...";
    line += next;
  }
  return line.size() > kLatinLine ? line.substr(0, kLatinLine - 3) + "..." : line;
}

std::string KxTavelUtil::TailThatFits(std::string_view path) {
  if (path.size() <= kLatinLine) return std::string(path);
  // Whole folder names where it can: from the first separator of the tail.
  std::string_view tail = path.substr(path.size() - (kLatinLine - 3));
  if (const std::size_t slash = tail.find('/'); slash != std::string_view::npos && slash + 1 < tail.size())
    tail.remove_prefix(slash);
  return "..." + std::string(tail);
}

std::vector<std::string> KxTavelUtil::NamesOnLines(const std::vector<std::string>& names, std::size_t lines) {
  // Shorter lines than a single line of names takes: the box would break a
  // longer one itself, and in a right-to-left text the names it moved to
  // the next line would stand before those it left.
  constexpr std::size_t kNamesLine = 24;
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < names.size() && out.size() < lines) {
    // (Room on the last line for the ", ..." that says more were left out.)
    const std::size_t room = out.size() + 1 == lines ? kNamesLine - 5 : kNamesLine;
    std::string line = names[i++];
    while (i < names.size() && line.size() + 2 + names[i].size() <= room) line += ", " + names[i++];
    out.push_back(std::move(line));
    if (i < names.size()) out.back() += out.size() == lines ? ", ..." : ",";
  }
  return out;
}

std::string KxTavelUtil::TextWith(int entry, std::string_view latin) {
  return TextWith(entry, std::vector<std::string>{std::string(latin)});
}

std::string KxTavelUtil::TextWith(int entry, const std::vector<std::string>& latinLines) {
  const KxTvlLang& language = KxTvlLang::Program();
  const foundation::Language interface = language.GetLanguage();
  const std::string lineBreak(kMessageLineBreak);
  std::string run;
  for (const std::string& latin : latinLines) {
    std::string line;
    for (char c : latin) {
      const auto b = static_cast<unsigned char>(c);
      line += b >= 32 && b < 127 ? c : '?';
    }
    run += (run.empty() ? "" : lineBreak) + foundation::MessageLatinRun(line, interface);
  }
  run += foundation::MessageFaceAfterLatin(interface);
  // The run stands on a line of its own (format code n breaks the line),
  // so that no break falls inside it.
  std::string text = language.Text(entry);
  if (std::size_t at = text.find("%s"); at != std::string::npos) {
    // The blank before the run would be drawn as a line of its own where
    // the text before it fills its last line.
    std::size_t from = at;
    while (from > 0 && text[from - 1] == ' ') --from;
    text.replace(from, at + 2 - from, (from > 0 ? lineBreak : "") + run + (at + 2 < text.size() ? lineBreak : ""));
  }
  return text;
}

int KxTavelUtil::Message(int entry, std::string_view latin, int set) {
  return Message(TextWith(entry, latin).c_str(), set);
}

std::string KxTavelUtil::HeaderTemplate() {
  std::string t = "\\pi0@\\dr0@\\gs80@\\he";
  // Odd pages: the ornament, then the fill up to the page number.
  t += "\\ho\\rd\\gs70@\\fa5@\\fs13@o \\x1\\lm80@\\x2\\fa0@\\fs14@\\xx";
  t += kFill;
  t += " %\\@@";
  // Even pages: the mirror image.
  t += "\\hv\\rd\\gs70@\\fs14@% \\x1\\lm100@\\x2\\fa5@\\fs13@o\\fa0@\\fs14@\\xx";
  t += kFill;
  t += "\\@@";
  return t;
}

std::string KxTavelUtil::MakePrintHeader(const KxPrintSettings& settings, int kind, shell::PrintRunner& runner) const {
  std::string header = HeaderTemplate();
  if (settings.header && KxTvlLang::Program().GetLanguage() == foundation::Language::English) header += "\\lr";
  if (settings.header) runner.AppendReportHeader(header, kind);
  return header;
}

void KxTavelUtil::Print(KxAppPage& page, Window* parent) {
  int hasSelection = 0;
  const int kind = page.GetExportKind(hasSelection);
  if (kind == kExportNothing) {
    Message(shell::text::kNothingToPrint, KxMessageBox::kCancelOnly);
    return;
  }
  shell::PrintRunner* runner = shell::Parts::Get().printRunner;
  if (!runner) return;
  KxPrintSettings settings;
  const int answer = runner->Run(parent, settings, kind, hasSelection);
  if (answer == shell::PrintRunner::kNoPrinter) {
    Message(shell::text::kNoPrinter, KxMessageBox::kCancelOnly);
    return;
  }
  if (answer != shell::PrintRunner::kPrint) return;
  const std::string header = MakePrintHeader(settings, kind, *runner);
  std::optional<std::string> text;
  switch (settings.rangeMode) {
    case 0:
      text = page.GetAllText(settings.footnotes);
      break;
    case 1:
      text = page.GetPageText(settings.footnotes);
      break;
    case 2:
      text = page.GetRangeText(settings.firstPage, settings.lastPage, settings.footnotes);
      break;
    case 3:
      text = page.GetSelText(settings.footnotes);
      break;
    default:
      break;
  }
  if (!text) return;
  std::string all = header + *text;
  while (!all.empty() && (all.back() == '\r' || all.back() == '\n')) all.pop_back();
  switch (runner->PrintText(all)) {
    case shell::PrintRunner::kDocumentFailed:
    case shell::PrintRunner::kPageFailed:
      Message(shell::text::kPrintError, KxMessageBox::kCancelOnly);
      break;
    case shell::PrintRunner::kNoDeviceContext:
      Message(shell::text::kNoPrinter, KxMessageBox::kCancelOnly);
      break;
    case shell::PrintRunner::kUserCancelled:
      Message(shell::text::kPrintCancelled, KxMessageBox::kCancelOnly);
      break;
    case shell::PrintRunner::kBusy:
      Message(shell::text::kPrintBusy, KxMessageBox::kCancelOnly);
      break;
    case shell::PrintRunner::kDone:
      // A printout to a file says where it went.
      if (const std::string file = runner->PrintedFile(); !file.empty())
        Message(PrintedFileMessage(file).c_str(), KxMessageBox::kOk);
      break;
    default:
      break;
  }
  if (parent && parent->IsAlive()) parent->SetFocus();
}

std::string KxTavelUtil::PrintedFileMessage(const std::string& file) const {
  // A file in the study folder is named by its name, which the box has
  // room for; another, which the user chose, by its path, cut before a '/'
  // into lines. The names are Latin, in a small English font; in a
  // right-to-left text each line is a Latin run of its own, kept in
  // reverse as every Latin run is.
  const std::filesystem::path path(file);
  const bool inStudy = !research_.empty() && path.parent_path() == std::filesystem::path(research_).lexically_normal();
  const std::string name = inStudy ? path.filename().string() : file;
  constexpr std::size_t kLine = 34;
  std::vector<std::string> lines(1);
  for (std::size_t at = 0; at < name.size();) {
    std::size_t next = name.find('/', at + 1);
    if (next == std::string::npos) next = name.size();
    if (!lines.back().empty() && lines.back().size() + (next - at) > kLine) lines.emplace_back();
    lines.back() += name.substr(at, next - at);
    at = next;
  }
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  std::string text = KxTvlLang::Program().Text(inStudy ? shell::text::kPrintedToStudy : shell::text::kPrintedToFile);
  // Each line of the name is a Latin run; the right-to-left languages set
  // it in font 1 (\\T\\001).
  for (const std::string& line : lines)
    text += std::string(kMessageLineBreak) + foundation::MessageLatinRun(line, language, "\\T\\001");
  text += foundation::MessageFaceAfterLatin(language);
  return text;
}

void KxTavelUtil::CopyToNotes(KxTabView* view) {
  if (!view) return;
  std::string buffer(kSelectionRead, '\0');
  const bool byLines = GetLineState();
  CopyToNotes(Selection{[view] { return view->HasSelection(); },
                        [&](std::string& parag) {
                          if (!view->GetSelText(buffer.data(), kSelectionRead, true, byLines, true)) return false;
                          parag.assign(buffer.c_str());
                          return true;
                        }});
}

void KxTavelUtil::CopyToNotes(const Selection& selection) {
  if (!selection.hasSelection || !selection.hasSelection()) {
    Message(shell::text::kSelectFirst, KxMessageBox::kOk);
    return;
  }
  if (!notes_) return;
  const HCURSOR previous = SetCursor(IDC_WAIT);
  std::size_t total = 0;
  bool appended = true;
  std::string parag;
  while (appended && total < static_cast<std::size_t>(kNotesCopyLimit)) {
    if (!selection.next(parag)) break;
    const std::string text = KxConverter::Program().Convert(parag, 76, 0, 0, 0) + "\r\n";
    total += text.size();
    appended = notes_->InsertText(text.c_str());
  }
  // Full notes stop the copy as the limit does, and the user hears of both.
  if (!appended || total >= static_cast<std::size_t>(kNotesCopyLimit))
    Message(shell::text::kNotesFull, KxMessageBox::kOk);
  SetCursor(previous);
}

std::string KxTavelUtil::NumberText(int count) {
  // The program's own counts take the interface's digits, so no Persian
  // count mixes in an Arabic ٤ ٥.
  std::string text = " " + toolkit::InterfaceNumber(count);
  std::reverse(text.begin(), text.end());
  return text;
}

void KxTavelUtil::ShowNumber(KxSuperList* list, KxTabStatic* item, KxParagraph* source) {
  if (!item) return;
  const int count = list ? list->GetCount() : source ? source->GetParagCount() : 0;
  item->SetText(NumberText(count).c_str());
}

void KxTavelUtil::SetupEdit(KxTabEdit* edit, KxImage* const images[5], const RECT& list, const RECT& scroll,
                            int position) {
  if (!edit || !images) return;
  edit->SetHistSkin(0, images[0], images[1], images[2], images[3], images[4], 0);
  const int width = images[4] ? images[4]->GetWidth() : 0, height = images[4] ? images[4]->GetHeight() : 0;
  // Under the edit, `position` below its bottom edge, wherever the window
  // stands on the screen.
  edit->SetHistRect(0, position, width, position + height, /*absolute=*/false);
  edit->SetHistListRect(list.left, list.top, list.right, list.bottom);
  edit->SetHistScrollRect(scroll.left, scroll.top, scroll.right, scroll.bottom);
}

void KxTavelUtil::SetScrollColors(KxTabView* view, bool paragraphMode, bool alternative) {
  if (!view) return;
  struct Colours {
    KxColor a, b, c, d;
  };
  const Colours palettes[9] = {
      {{148, 148, 148}, {0, 0, 0}, {255, 255, 255}, {0, 50, 220}},
      {{148, 148, 148}, {0, 20, 183}, {255, 255, 255}, {100, 150, 220}},
      {{148, 148, 148}, {175, 66, 175}, {255, 255, 255}, {0, 50, 220}},
      {{148, 148, 148}, {0, 0, 0}, {255, 255, 255}, {0, 50, 220}},
      {{146, 73, 22}, {254, 0, 0}, {0, 255, 255}, {0, 50, 220}},
      {{154, 0, 0}, {154, 0, 0}, {0, 255, 255}, {0, 50, 220}},
      {{148, 148, 148}, {3, 122, 74}, {255, 255, 255}, {0, 50, 220}},
      {{148, 148, 148}, {159, 18, 0}, {255, 255, 255}, {100, 150, 220}},
      {{148, 148, 148}, {80, 194, 255}, {255, 255, 255}, {100, 150, 220}},
  };
  const KxColor light(255, 252, 226), brown(161, 125, 85), blue(0, 50, 220), rose(204, 35, 107);
  int first = -1;
  for (const Colours& p : palettes) {
    // The colours in the order palettes are given in, not slot by slot:
    // links blue, the selection brown, the pressed link rose.
    const int n = view->AddPalette(
        KxVInfo::PaletteFromArgs({p.a, light, p.a, p.b, light, p.b, p.c, brown, p.c, blue, p.d, rose}));
    if (first < 0) first = n;
  }
  const int fonts[6][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 3}, {4, 4}, {6, 4}};
  int group0 = -1;
  for (const auto& f : fonts) {
    const int n = view->AddFontGroup(KxCurFonts[static_cast<std::size_t>(f[0])],
                                     KxCurFonts[static_cast<std::size_t>(f[1])], foundation::Language::Persian);
    if (group0 < 0) group0 = n;
  }
  const int colours[7][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 6}, {0, 7}, {5, 0}};
  for (const auto& c : colours) view->AddFontColor(group0 + c[0], first + c[1], foundation::Language::Persian);
  view->SelectPalette(first + (alternative ? 3 : 0));
  view->SelectFontGroup(group0 + (alternative ? 3 : 0), foundation::Language::Persian);
  view->SetCurParagMode(paragraphMode);
  view->SetSenseCursor(IDC_HAND);
  view->SetIndent(0);
  view->SetAlignment(3);
  view->SetHorzMargins(5, 5);
  view->SetVertMargins(5, 5);
  view->SetFlag1(true);
}
