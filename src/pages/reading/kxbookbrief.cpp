/*
 * Runs a modal window that shows a short text for one book and offers to copy a second text into
 * the notes or to go on to an about entry. ShowBrief stores the book and starts the dialog;
 * OnInitDialog then reads the text through an index record and fills the label. Buttons and Ctrl
 * keys meet in Command, which either acts and leaves the window open or ends it with the code
 * ShowBrief returns. The tab's window is made and destroyed inside WindowProc, so the tab must
 * outlive the dialog's window.
 */
#include "pages/reading/kxbookbrief.h"

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "foundation/convertercodes.h"
#include "foundation/kxfstream.h"
#include "foundation/kxplacement.h"
#include "pages/reading/readingskin.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/notesdoc.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The high bit tells that the key is down; the low bit is its toggle state and is masked out.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Reads `count` bytes at `offset` within the file's length; fewer when the
// file ends first.
std::string ReadAt(KxFStream& file, std::int64_t offset, std::int64_t count) {
  // A file that failed to open counts as empty, so the range check below refuses it without a
  // read.
  const std::int64_t length = file.Failed() ? 0 : file.GetLength();
  if (offset < 0 || count <= 0 || offset >= length) return {};
  // Cut by subtraction: in a file of 100 bytes, 50 bytes asked for at offset 80 become 20. The
  // buffer is thus no larger than the file, whatever length the caller took from an index.
  count = std::min(count, length - offset);
  std::string bytes(static_cast<std::size_t>(count), '\0');
  file.Seek(offset, 0);
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

std::string KxBookBrief::ReadText(const std::string& indexFile, const std::string& textFile, int book) {
  if (book < 0 || book >= 75) return {};
  KxFStream index(indexFile, foundation::kOpenRead | foundation::kOpenAbsolute);
  constexpr auto kSize = static_cast<std::int64_t>(data::kBriefIndexSize);
  const std::string record = ReadAt(index, kSize * book, kSize);
  // A record cut off by the end of the index is refused whole, so decoding does not start on a
  // partial one.
  if (record.size() != data::kBriefIndexSize) return {};
  const auto entry =
      data::BriefIndexLayout::Read<data::BriefIndexRecord>(reinterpret_cast<const std::uint8_t*>(record.data()));
  if (entry.length <= 0) return {};
  KxFStream text(textFile, foundation::kOpenRead | foundation::kOpenAbsolute);
  std::string bytes = ReadAt(text, entry.offset, entry.length);
  // The text ends at a zero byte, as the window shows it.
  bytes.resize(std::string_view(bytes.c_str()).size());
  return bytes;
}

// The table holds one byte per book, at the offset of the book's number. The byte is read as
// signed: 0x05 gives 5, while 0xFF gives -1, the same answer as no entry.
int KxBookBrief::ReadAboutEntry(const std::string& file, int book) {
  if (book < 0 || book >= 75) return -1;
  KxFStream table(file, foundation::kOpenRead | foundation::kOpenAbsolute);
  const std::string entry = ReadAt(table, book, 1);
  return entry.size() == 1 ? static_cast<signed char>(entry[0]) : -1;
}

KxBookBrief::KxBookBrief(KxItemBank* bank, Window* parent)
    : bank_(bank), parent_(parent), skin_(pages::MakeSkin("book_brief")) {
  const RECT handle = skin_->Place("handle");
  drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  tab_ = std::make_unique<KxTab>(bank_, "BBTab", 0, 0, kWidth, kHeight, 32, 32, foundation::kBlack,
                                 KxColor(128, 128, 128));
  auto* page = new KxTabPage(-100, -100, -50, -50, skin_->Piece("background"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  const RECT t = skin_->Place("text");
  textItem_ = new KxTabStatic(bank_, t.left, t.top, t.right, t.bottom, "", 1, foundation::Language::Persian,
                              KxColor(255, 252, 226), KxColor(0, 20, 183), 2, nullptr, 0, 0, 0, false);
  page->AddItem(textItem_);
  const pages::SkinButton buttons[] = {{"return", kReturn, 1055, 90},
                                       {"help", kHelp, 1028, 29},
                                       {"notes", kToNotes, 1052, 95},
                                       {"about", kGoToAbout, 1169, 129}};
  pages::AddSkinButtons(bank_, page, *skin_, buttons, this);
}

KxBookBrief::~KxBookBrief() {
  // The window goes first, while this class's WindowProc still receives WM_DESTROY and tab_ is
  // there for it to take down. From the base destructor the message would no longer reach this
  // override.
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

std::string KxBookBrief::FileName(int persian, int other) const {
  KxTavlInfo* provider = shell::Program::Get().provider;
  if (!provider) return {};
  return provider->GetDataFileName(pages::InterfaceLanguage() == foundation::Language::Persian ? persian : other);
}

int KxBookBrief::ShowBrief(int book) {
  // Set before DoModal, because OnInitDialog reads it while the dialog starts.
  requested_ = book;
  return DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP);
}

bool KxBookBrief::OnInitDialog() {
  // text_ keeps the unconverted text, which Text() hands out; the label alone gets the converted
  // and broken lines. If the font cannot be loaded, the text is shown without the added breaks.
  text_ = ReadText(FileName(124, 247), FileName(125, 248), requested_);
  std::string shown = KxConverter::Program().Convert(
      text_, foundation::kCodeDisplay, pages::InterfaceLanguage() == foundation::Language::Persian ? 0 : 1);
  // The brief is one paragraph; the label shows the lines it is given,
  // the last of them centred in the room left, so an empty one closes them.
  KxFontRecord font;
  const RECT r = skin_->Place("text");
  if (toolkit::Services::Get().LoadFont(1, foundation::Language::Persian, font) && !shown.empty())
    shown = toolkit::BreakLines(shown, r.Width() - 6, font, foundation::Language::Persian) + "\n ";
  textItem_->SetText(shown.c_str());
  book_ = requested_;
  // Cleared on every run, so an entry read in an earlier one is not answered after a plain close.
  aboutEntry_ = -1;
  return true;
}

void KxBookBrief::Command(int command) {
  switch (command) {
    case kReturn:
      EndDialog(kClosed);
      break;
    case kHelp:
      tab_->BeginHelpMode();
      break;
    case kToNotes: {
      KxTavelUtil* util = shell::Program::Get().util;
      shell::NotesDoc* notes = util ? util->GetNotesDoc() : nullptr;
      // The notes get the unconverted text of another pair of files, not what the label shows, and
      // the window stays open. With no notes document or no text the command does nothing.
      const std::string text = ReadText(FileName(126, 249), FileName(127, 250), book_);
      if (notes && !text.empty()) notes->InsertText(text.c_str());
      break;
    }
    case kGoToAbout:
      // Read before the dialog ends, so GetAboutEntry is ready when ShowBrief returns kAbout.
      aboutEntry_ = ReadAboutEntry(FileName(61, 245), book_);
      EndDialog(kAbout);
      break;
    default:
      break;
  }
}

LRESULT KxBookBrief::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // The base class goes first; its -1 is passed on, and the tab then gets no window.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      tab_->SetHelpTopic(toolkit::kAboutTopic);
      tab_->CreateWindow(this);
      return 0;
    }
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      tab_->EndHelpMode();
      tab_->DestroyWindow();
      return r;
    }
    case WM_TAB_COMMAND:
      if (wParam == kButtonClick) Command(static_cast<int>(lParam));
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxBookBrief::PreTranslateMessage(MSG& msg) {
  drag_->RelayEvent(msg);  // it takes only the mouse messages it needs
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const auto key = static_cast<unsigned>(msg.wParam);
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  // Taken here, so Alt+F4 does not go on to the default handling that would close the window.
  if (alt && key == VK_F4) return true;
  if (!alt && !ctrl && !shift) {
    // The comma runs the call and then returns true, so the key goes no further.
    if (key == VK_TAB) return tab_->MoveFocus(true, true), true;
    if (key == VK_ESCAPE) return EndDialog(kClosed), true;
    if (key == VK_F1) return tab_->ShowItemHelp(), true;
  }
  if (ctrl && !alt && !shift && (key == 'N' || key == 'T')) {
    Command(key == 'N' ? kToNotes : kGoToAbout);
    return true;
  }
  if (shift && !alt && !ctrl && key == VK_TAB) return tab_->MoveFocus(false, true), true;
  return Dialog::PreTranslateMessage(msg);
}
