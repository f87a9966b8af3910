/*
 * Lets the user choose books and single volumes of them, on copies of the caller's two sets that
 * OnOk alone writes back. Each book has a state in states_ and eight volume bits in working_; the
 * state rules, because deselecting a book leaves its bits set. Mouse and keys in the grid and the
 * strip end in the same select and deselect methods, which change the data first and then repaint
 * the cells concerned. gridFocus_ and stripFocus_ tell which area has the keys; when both are
 * false, the buttons do.
 */
#include "pages/search/kxdomaindlg.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/kxdraw.h"
#include "foundation/kxplacement.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/rop.h"
#include "platform/windowclass.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "skins/skintext.h"
#include "foundation/kxfontmanager.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

// The dialog's own class: double clicks on the grid and the strip.
constexpr const char* kClassName = "KxDomainDlg";
// BookAt's answer for a place without a book; it must be tested before it is used as an index into
// states_.
constexpr int kEmptyBook = -1;

// Texts of the language table.
constexpr int kTextBlank = 190, kTipAll = 191, kTipNone = 84, kTipInvert = 81, kTipOk = 179, kTipHelp = 29,
              kTipCancel = 178;

// Where things lie comes from the dialog's skin table: a piece as a client
// rectangle (a piece includes its last row and column, a client rectangle
// does not); empty when the table lacks it.
RECT PieceRect(const std::string& name) {
  // The one is added for the exclusive edge: a piece over columns 10 to 19 gives left 10 and right
  // 20, a width of 10.
  const skins::Table* table = skins::FindTable("domain_dialog");
  const skins::Piece* p = table ? table->FindPiece(name) : nullptr;
  return p ? RECT{p->rect.left, p->rect.top, p->rect.right + 1, p->rect.bottom + 1} : RECT{};
}

// Moves a rectangle into the coordinates of `to`: a left edge of 130 in a strip that starts at 100
// becomes 30.
RECT Relative(const RECT& r, const RECT& to) {
  return {r.left - to.left, r.top - to.top, r.right - to.left, r.bottom - to.top};
}

// The button strip (the tab that holds the buttons).
RECT StripRect() { return PieceRect("buttons"); }

// One button of the strip. Its index in kButtons is also its index in buttons_ and the answer of
// ButtonFromPoint, so the rows cannot be reordered on their own.
struct ButtonSpec {
  int command, itemId, tip;
  const char* piece;  // its faces, "<piece>.normal" where it lies
};
// In the order of the strip and of the focus cycle.
constexpr ButtonSpec kButtons[] = {
    {KxDomainDlg::kCmdAll, 1130, kTipAll, "all"},          {KxDomainDlg::kCmdNone, 1132, kTipNone, "none"},
    {KxDomainDlg::kCmdInvert, 1134, kTipInvert, "invert"}, {KxDomainDlg::kCmdOk, 1053, kTipOk, "ok"},
    {KxDomainDlg::kCmdHelp, 1028, kTipHelp, "help"},       {KxDomainDlg::kCmdCancel, 1055, kTipCancel, "cancel"},
};

RECT ButtonRect(const ButtonSpec& b) { return PieceRect(std::string(b.piece) + ".normal"); }

// The tooltip ids of the cells: this one plus the book.
constexpr int kFirstTitleTip = 1000;

// The right and bottom edges are outside, so a point on the border of two touching cells belongs
// to one of them only.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// Keeps references to the caller's sets, which must outlive the dialog. LoadSets needs
// volumeCount_, and CreateControls takes the button faces from looks_[0], so both run after these
// are in place. The three looks are sheets of one table: books chosen whole, not chosen, and
// chosen in part, in the order DrawBook picks them.
KxDomainDlg::KxDomainDlg(KxItemBank& bank, KxBitSet& books, KxBitSet& volumes, Window* parent,
                         std::function<int(int book)> volumeCount, skins::Skin::DataFileName files,
                         std::function<BookTitle(int book)> title)
    : bank_(bank),
      books_(books),
      volumes_(volumes),
      parent_(parent),
      volumeCount_(std::move(volumeCount)),
      title_(std::move(title)) {
  RegisterClass({kClassName, CS_DBLCLKS, Brush::Null(), IDC_ARROW});
  SetClassName(kClassName);
  LoadSets();
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  const skins::Table* table = skins::FindTable("domain_dialog");
  if (table)
    for (int look = 0; look < 3; ++look)
      looks_[static_cast<std::size_t>(look)] = std::make_unique<skins::Skin>(*table, language, files, look);
  // The window is dragged by the handle drawn on its picture.
  const skins::Piece* handle = table ? table->FindPiece("handle") : nullptr;
  // Without a handle piece the drag rectangle is all zeros.
  const skins::Rect h = handle ? handle->rect : skins::Rect{};
  drag_ = std::make_unique<KxDragFrame>(this, h.left, h.top, h.right, h.bottom);
  CreateControls();
}

KxDomainDlg::~KxDomainDlg() {
  // The window is destroyed while this object is still whole: WM_DESTROY reaches WindowProc below,
  // which uses tab_ and tipped_. In the base destructor it would no longer get there.
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

// Without a callback a book has one volume. The lower bound of 1 also keeps the modulus in OnKey
// from being zero.
int KxDomainDlg::VolumeCount(int book) const {
  const int n = volumeCount_ ? volumeCount_(book) : 1;
  return std::clamp(n, 1, kVolumes);
}

// Copies the caller's sets, so that cancelling leaves them as they were. Volume v of book b is bit
// 8 * b + v: volume 2 of book 3 is bit 26, and 75 books fill the 600 bits.
void KxDomainDlg::LoadSets() {
  working_ = KxBitSet(600);
  for (std::uint32_t i = 0; i < 600; ++i) working_.Set(i, volumes_.IsSet(i));
  for (int b = 0; b < kBooks; ++b) {
    std::uint8_t state = books_.IsSet(static_cast<std::uint32_t>(b)) ? kAll : kNone;
    if (state == kAll) {
      const int n = VolumeCount(b);
      int set = 0;
      for (int v = 0; v < n; ++v) set += IsVolumeSet(b, v);
      // Only a mix, such as 2 volumes of 5, makes a book partly chosen; with none or all of its
      // bits set, a chosen book stays kAll.
      if (set != 0 && set != n) state = kPart;
    }
    states_[static_cast<std::size_t>(b)] = state;
  }
}

// Builds the tab with its single page and six buttons. Places in the skin table are relative to
// the dialog, so each button's rectangle is shifted to the strip that holds it. Without a first
// look every piece is null.
void KxDomainDlg::CreateControls() {
  const KxTvlLang& language = KxTvlLang::Program();
  const skins::Skin* full = looks_[0].get();
  const toolkit::PieceLookup piece = [full](const std::string& name) { return full ? full->Piece(name) : nullptr; };
  const RECT strip = StripRect();
  tab_ = std::make_unique<KxTab>(&bank_, "TabDomain", strip.left, strip.top, strip.right, strip.bottom, 32, 24,
                                 KxColor(0, 20, 183), KxColor(72, 82, 183));
  auto* page = new KxTabPage(-10, -10, -20, -20, piece("buttons"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const ButtonSpec& b = kButtons[i];
    buttons_[i] = toolkit::AddFacedButton(
        page, &bank_, piece,
        {Relative(ButtonRect(b), strip), b.piece, b.command, b.itemId, language.Text(b.tip), language.GetLanguage()},
        this);
  }
}

// Runs the dialog centred. IDOK means that at least one of the caller's sets was changed; an OK
// that changes nothing returns IDCANCEL, just as cancelling does.
int KxDomainDlg::Run() {
  const RECT place = KxCenterRect(kWidth, kHeight);
  return DoModal(parent_, place, WS_POPUP);
}

bool KxDomainDlg::OnInitDialog() {
  tab_->SetHelpTopic(toolkit::kDomainTopic);
  tab_->CreateWindow(this);
  AddTitleTips();
  platform::SetFocus(this);
  // By the Windows convention false says that the focus has been set here, so no default control
  // takes it.
  return false;
}

// Gives a tooltip to the books whose title is too long for its cell, and only to those. It needs
// the title callback, the tooltip and font services and the skin table; if one is missing, no tips
// are added.
void KxDomainDlg::AddTitleTips() {
  const toolkit::Services& services = toolkit::Services::Get();
  const skins::Table* table = skins::FindTable("domain_dialog");
  if (!title_ || !services.toolTip || !services.fonts || !table) return;
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  for (int book = 0; book < kBooks; ++book) {
    const std::string name = "book." + std::to_string(book) + ".title";
    const auto caption = std::find_if(table->captions.begin(), table->captions.end(),
                                      [&](const skins::Caption& c) { return c.name == name; });
    if (caption == table->captions.end()) continue;
    const BookTitle title = title_(book);
    if (title.glyphs.empty()) continue;
    // The skin drew the title in the largest size of its face that fits, and
    // cut it with the continuation mark where even the smallest did not.
    const int room = caption->rect.Width();
    // The same fitting is repeated here, so that the width test below measures the title in the
    // font it was drawn with.
    const int font = skins::FittingFont(*services.fonts, title.glyphs,
                                        caption->font[foundation::LanguageIndex(title.script)], title.script, room);
    // The whole title can be read in the cell, so a tip would add nothing.
    if (services.fonts->GetTextWidth(title.glyphs, font, title.script) <= room) continue;
    // Drawn from the left; an English interface's tip begins with its
    // English segment, left empty.
    std::string tip(title.glyphs.rbegin(), title.glyphs.rend());
    if (language == foundation::Language::English) tip = "\\" + tip;
    const RECT cell = CellRect(book);
    services.toolTip->AddTool(this, tip.c_str(), &cell, kFirstTitleTip + book);
    // Remembered so that RemoveTitleTips deletes just the tips that were added.
    tipped_.push_back(book);
  }
}

// Undoes AddTitleTips. The list is emptied even without a tooltip service, so a second call finds
// nothing to delete.
void KxDomainDlg::RemoveTitleTips() {
  if (KxToolTip* tip = toolkit::Services::Get().toolTip)
    for (int book : tipped_) tip->DelTool(this, kFirstTitleTip + book);
  tipped_.clear();
}

// Where things lie.

RECT KxDomainDlg::CellRect(int book) { return PieceRect("full.book." + std::to_string(book)); }

// Columns run from right to left: column 0 is the rightmost. The bottom edge is taken from column
// 0, which is full, because the leftmost column holds fewer books and ends higher up.
RECT KxDomainDlg::GridRect() {
  // From the first row of the leftmost column to the last row of the
  // rightmost one.
  const RECT topLeft = CellRect(kRows * (kColumns - 1)), bottomRight = CellRect(kRows - 1);
  return {topLeft.left, topLeft.top, bottomRight.right, bottomRight.bottom};
}

RECT KxDomainDlg::VolumeRect(int volume) { return PieceRect("volume.off." + std::to_string(volume)); }

// Books run down each column of 13: row 2 of column 1 is book 15. Row 10 of column 5 would be 75,
// past the last book, and gives kEmptyBook.
int KxDomainDlg::BookAt(int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return kEmptyBook;
  const int book = row + kRows * column;
  return book < kBooks ? book : kEmptyBook;
}

// Divides instead of testing each cell, which relies on equal cells without gaps. The column is
// counted from the right: with cells 100 wide, a point 250 from the grid's left edge is in column
// 5 - 2 = 3. True means only that the point is in the grid; the cell may hold no book.
bool KxDomainDlg::GridCellFromPoint(POINT p, Cell& cell) const {
  const RECT grid = GridRect(), first = CellRect(0);
  const int width = first.right - first.left, height = first.bottom - first.top;
  // When the table lacks the cells, the size is zero and the division below must not be reached.
  if (!Inside(grid, p) || width <= 0 || height <= 0) return false;
  cell.row = (p.y - grid.top) / height;
  cell.column = kColumns - 1 - (p.x - grid.left) / width;
  return true;
}

// Cells of volumes the current book lacks are found too, so callers must compare the answer with
// VolumeCount where it matters.
int KxDomainDlg::VolumeFromPoint(POINT p) const {
  for (int v = 0; v < kVolumes; ++v)
    if (Inside(VolumeRect(v), p)) return v;
  return -1;
}

int KxDomainDlg::ButtonFromPoint(POINT p) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (Inside(ButtonRect(kButtons[i]), p)) return static_cast<int>(i);
  }
  return -1;
}

// Drawing.

void KxDomainDlg::Redraw(const std::function<void(DC&)>& draw) {
  // Without a window nothing is drawn and `draw` is not called, so state that must change whatever
  // happens has to be set outside it.
  if (!IsAlive()) return;
  if (auto dc = GetDC()) {
    dc->SetBkMode(TRANSPARENT);
    draw(*dc);
  }
}

// Each look is a picture of the whole dialog, so a cell is copied from the same coordinates it is
// drawn at; choosing the sheet is what shows the state. The copy wipes the frame, which is
// therefore drawn again on the current book.
void KxDomainDlg::DrawBook(DC& dc, int book) {
  const std::uint8_t state = states_[static_cast<std::size_t>(book)];
  const std::size_t look = state == kAll ? 0 : state == kNone ? 1 : 2;
  KxImage* bitmap = looks_[look] ? looks_[look]->Bitmap() : nullptr;
  if (!bitmap) return;
  const RECT r = CellRect(book);
  bitmap->Draw(&dc, r.left, r.top, r.Width(), r.Height(), r.left, r.top, SRCCOPY);
  if (book == curBook_) DrawBookFrame(dc);
}

// Red while the grid has the keys, cyan otherwise. The frame covers a fixed height of 22 from the
// cell's top.
void KxDomainDlg::DrawBookFrame(DC& dc) {
  const RECT r = CellRect(curBook_);
  const KxColor colour = gridFocus_ ? foundation::kRed : foundation::kCyan;
  KxDrawFrame(&dc, {r.left + 1, r.top, r.right - 1, r.top + 22}, colour, colour);
}

// Draws a volume cell of the current book from the first look. A volume past the book's count is
// shown as absent, whatever its bit says. For a book that is not chosen the bits are ignored,
// since they stay set; its volumes appear unselected.
void KxDomainDlg::DrawVolume(DC& dc, int volume) {
  KxImage* bitmap = looks_[0] ? looks_[0]->Bitmap() : nullptr;
  if (!bitmap) return;
  const RECT r = VolumeRect(volume);
  const int n = VolumeCount(curBook_);
  int sourceX = r.left, sourceY = r.top;  // unselected: the background where the cell lies
  const char* look = nullptr;
  if (volume >= n)
    look = "volume.absent.";
  else if (states_[static_cast<std::size_t>(curBook_)] != kNone && IsVolumeSet(curBook_, volume))
    look = "volume.on.";
  if (look) {
    const RECT source = PieceRect(look + std::to_string(volume));
    sourceX = source.left;
    sourceY = source.top;
  }
  bitmap->Draw(&dc, r.left, r.top, r.Width(), r.Height(), sourceX, sourceY, SRCCOPY);
  if (volume == curVolume_) DrawVolumeFrame(dc);
}

void KxDomainDlg::DrawVolumeFrame(DC& dc) {
  const RECT r = VolumeRect(curVolume_);
  const KxColor colour = stripFocus_ ? foundation::kRed : foundation::kCyan;
  KxDrawFrame(&dc, {r.left + 1, r.top + 1, r.right - 3, r.bottom - 1}, colour, colour);
}

// The current volume goes back to 0 before the drawing, so that DrawVolume puts the frame on the
// first cell.
void KxDomainDlg::ShowVolumeStrip(DC& dc) {
  curVolume_ = 0;
  for (int v = 0; v < kVolumes; ++v) DrawVolume(dc, v);
}

void KxDomainDlg::DrawAll(DC& dc) {
  // The full picture goes down first as background; the book and volume cells are then copied over
  // it.
  if (KxImage* bitmap = looks_[0] ? looks_[0]->Bitmap() : nullptr)
    bitmap->Draw(&dc, 0, 0, kWidth, kHeight, 0, 0, SRCCOPY);
  for (int b = 0; b < kBooks; ++b) DrawBook(dc, b);
  const int volume = curVolume_;
  for (int v = 0; v < kVolumes; ++v) DrawVolume(dc, v);
  curVolume_ = volume;
  DrawBookFrame(dc);
  DrawVolumeFrame(dc);
}

// Book and volume operations.

void KxDomainDlg::SelectBook(int book) {
  states_[static_cast<std::size_t>(book)] = kAll;
  // A book chosen in part gets its missing volumes too, so that kAll and the bits agree.
  for (int v = VolumeCount(book) - 1; v >= 0; --v) working_.Set(static_cast<std::uint32_t>(8 * book + v), true);
  Redraw([&](DC& dc) {
    DrawBook(dc, book);
    // The strip shows the current book only; for another book its cells need no repainting.
    if (book == curBook_)
      for (int v = 0; v < VolumeCount(book); ++v) DrawVolume(dc, v);
  });
}

void KxDomainDlg::DeselectBook(int book) {
  states_[static_cast<std::size_t>(book)] = kNone;
  // The bits stay set, so that choosing the book again takes every volume.
  for (int v = VolumeCount(book) - 1; v >= 0; --v) working_.Set(static_cast<std::uint32_t>(8 * book + v), true);
  Redraw([&](DC& dc) {
    DrawBook(dc, book);
    if (book == curBook_)
      for (int v = 0; v < VolumeCount(book); ++v) DrawVolume(dc, v);
  });
}

void KxDomainDlg::ToggleBookAt(int row, int column) {
  const int book = BookAt(row, column);
  if (book == kEmptyBook) return;
  // A partly chosen book counts as chosen here, so the first toggle turns it off and the next
  // takes it whole.
  if (states_[static_cast<std::size_t>(book)] == kNone)
    SelectBook(book);
  else
    DeselectBook(book);
}

// Adds one volume and brings the book's state into line with its bits. In a book of 4 volumes that
// is not chosen, taking volume 2 first clears the four bits left set, then sets one: the state
// becomes kPart. Once the count reaches 4, SelectBook takes over and the state is kAll.
void KxDomainDlg::SelectVolume(int book, int volume) {
  const std::size_t b = static_cast<std::size_t>(book);
  const int n = VolumeCount(book);
  // Without this the bits left by DeselectBook would make the one volume look like the whole book.
  if (states_[b] == kNone)
    for (int v = 0; v < n; ++v) working_.Set(static_cast<std::uint32_t>(8 * book + v), false);
  working_.Set(static_cast<std::uint32_t>(8 * book + volume), true);
  int set = 0;
  for (int v = 0; v < n; ++v) set += IsVolumeSet(book, v);
  if (set == n) {
    SelectBook(book);
    return;
  }
  if (states_[b] == kNone) states_[b] = kPart;
  Redraw([&](DC& dc) {
    DrawBook(dc, book);
    if (book == curBook_) DrawVolume(dc, volume);
  });
}

// Removes one volume. Taking away the last one deselects the book, and DeselectBook sets all its
// bits again; otherwise the book is left partly chosen.
void KxDomainDlg::DeselectVolume(int book, int volume) {
  const std::size_t b = static_cast<std::size_t>(book);
  working_.Set(static_cast<std::uint32_t>(8 * book + volume), false);
  const int n = VolumeCount(book);
  int set = 0;
  for (int v = 0; v < n; ++v) set += IsVolumeSet(book, v);
  if (set == 0) {
    DeselectBook(book);
    return;
  }
  states_[b] = kPart;
  Redraw([&](DC& dc) {
    DrawBook(dc, book);
    if (book == curBook_) DrawVolume(dc, volume);
  });
}

// A set bit counts only if the book is chosen. In a book that is not, the volume is therefore
// selected, even though its bit may be set already.
void KxDomainDlg::ToggleVolume(int volume) {
  if (volume < 0 || volume >= VolumeCount(curBook_)) return;
  if (states_[static_cast<std::size_t>(curBook_)] != kNone && IsVolumeSet(curBook_, volume))
    DeselectVolume(curBook_, volume);
  else
    SelectVolume(curBook_, volume);
}

void KxDomainDlg::SetCurrentBook(int book) {
  if (book < 0 || book >= kBooks) return;
  const int old = curBook_;
  // Changed before the drawing: the old cell is then copied without a frame, and the new one gets
  // it.
  curBook_ = book;
  Redraw([&](DC& dc) {
    DrawBook(dc, old);
    DrawBook(dc, book);
    ShowVolumeStrip(dc);
  });
  // ShowVolumeStrip does this as well, but it does not run when there is no window.
  curVolume_ = 0;
}

// Takes any cell of the strip, even one past the book's volume count; ToggleVolume ignores such a
// cell and OnKey clamps it before moving.
void KxDomainDlg::SetCurrentVolume(int volume) {
  const int old = curVolume_;
  curVolume_ = volume;
  Redraw([&](DC& dc) {
    DrawVolume(dc, old);
    DrawVolume(dc, volume);
  });
}

// Grid and strip share the keyboard focus of this one window, so the two flags decide which of
// them the keys act on. Both frames are redrawn because both may change colour.
void KxDomainDlg::FocusGrid() {
  gridFocus_ = true;
  stripFocus_ = false;
  platform::SetFocus(this);
  Redraw([&](DC& dc) {
    DrawBookFrame(dc);
    DrawVolumeFrame(dc);
  });
}

void KxDomainDlg::FocusStrip() {
  gridFocus_ = false;
  stripFocus_ = true;
  platform::SetFocus(this);
  Redraw([&](DC& dc) {
    DrawBookFrame(dc);
    DrawVolumeFrame(dc);
  });
}

// Only clears the flags and turns both frames cyan; it does not move the keyboard focus, which the
// caller or the pressed button has to take.
void KxDomainDlg::FocusButtons() {
  gridFocus_ = stripFocus_ = false;
  Redraw([&](DC& dc) {
    DrawBookFrame(dc);
    DrawVolumeFrame(dc);
  });
}

// Commands.

void KxDomainDlg::OnCommand(int command) {
  // Reached from the buttons through WM_TAB_COMMAND and from the keys through OnKey.
  switch (command) {
    case kCmdAll:
      states_.fill(kAll);
      working_.SetAll();
      Invalidate(false);
      break;
    case kCmdInvert:
      for (int b = 0; b < kBooks; ++b) {
        std::uint8_t& state = states_[static_cast<std::size_t>(b)];
        // A partly chosen book becomes not chosen, and its bits are all set below; inverting twice
        // thus gives the whole book, not the old part.
        state = state == kNone ? kAll : kNone;
        for (int v = 0; v < VolumeCount(b); ++v) working_.Set(static_cast<std::uint32_t>(8 * b + v), true);
      }
      Invalidate(false);
      break;
    case kCmdNone:
      states_.fill(kNone);
      // As in DeselectBook, the bits are set although nothing is chosen, so that a book chosen
      // later has every volume.
      working_.SetAll();
      Invalidate(false);
      break;
    case kCmdCancel:
      EndDialog(IDCANCEL);
      break;
    case kCmdHelp:
      if (tab_) tab_->BeginHelpMode();
      break;
    case kCmdOk:
      OnOk();
      break;
    default:
      break;
  }
}

// Writes the working copy into the caller's sets and closes. An empty choice is refused with a
// message, and the dialog stays open with the caller's sets untouched.
void KxDomainDlg::OnOk() {
  const bool any = std::any_of(states_.begin(), states_.end(), [](std::uint8_t s) { return s != kNone; });
  if (!any) {
    if (KxTavelUtil* util = shell::Program::Get().util) util->Message(kTextBlank, KxMessageBox::kOk);
    return;
  }
  bool changed = false;
  for (int b = 0; b < kBooks; ++b) {
    const bool in = states_[static_cast<std::size_t>(b)] != kNone;
    // Compared before the write below, which would make the two equal. A partly chosen book is in
    // the set of books; which part is chosen is told by the volume bits.
    changed |= books_.IsSet(static_cast<std::uint32_t>(b)) != in;
    books_.Set(static_cast<std::uint32_t>(b), in);
  }
  for (std::uint32_t i = 0; i < 600; ++i) {
    changed |= volumes_.IsSet(i) != working_.IsSet(i);
    volumes_.Set(i, working_.IsSet(i));
  }
  EndDialog(changed ? IDOK : IDCANCEL);
}

// The mouse.

void KxDomainDlg::OnLButtonDown(POINT p) {
  Cell cell;
  if (GridCellFromPoint(p, cell)) {
    pressPoint_ = lastPoint_ = p;
    pressCell_ = movingCell_ = cell;
    lastBand_ = {};
    // The capture keeps the moves and the release coming here when the mouse leaves the window
    // during a drag.
    SetCapture();
    platform::SetFocus(this);
    if (!gridFocus_) FocusGrid();
    // A press where the grid holds no book keeps the current book.
    const int book = BookAt(cell.row, cell.column);
    if (book != kEmptyBook) SetCurrentBook(book);
    buttonDown_ = true;
    return;
  }
  const int volume = VolumeFromPoint(p);
  if (volume >= 0) {
    platform::SetFocus(this);
    buttonDown_ = true;
    if (!stripFocus_) FocusStrip();
    SetCurrentVolume(volume);
    return;
  }
  if (ButtonFromPoint(p) >= 0) FocusButtons();
}

void KxDomainDlg::OnLButtonDblClk(POINT p) {
  if (gridFocus_) {
    Cell cell;
    if (GridCellFromPoint(p, cell)) ToggleBookAt(cell.row, cell.column);
  } else if (stripFocus_) {
    // The first press of the double click has already made the volume under the mouse current, so
    // the point is not looked up again.
    ToggleVolume(curVolume_);
  }
}

void KxDomainDlg::OnMouseMove(POINT p) {
  // A drag starts once the horizontal and vertical distances add up to more than 10: 6 across and
  // 5 down start it, 5 and 5 do not. Clearing buttonDown_ makes the pressed cell toggle only once.
  if (buttonDown_ && gridFocus_ && std::abs(p.x - pressPoint_.x) + std::abs(p.y - pressPoint_.y) > 10) {
    dragging_ = true;
    buttonDown_ = false;
    ToggleBookAt(pressCell_.row, pressCell_.column);
  }
  if (!dragging_ || stripFocus_) return;
  const RECT band{std::min(pressPoint_.x, p.x), std::min(pressPoint_.y, p.y), std::max(pressPoint_.x, p.x) + 1,
                  std::max(pressPoint_.y, p.y) + 1};
  Redraw([&](DC& dc) {
    // An empty last band means that none is on the screen yet, so there is no old one to erase.
    const bool first = lastBand_.Width() == 0 && lastBand_.Height() == 0;
    dc.DrawDragRect(band, {1, 1}, first ? nullptr : &lastBand_, {1, 1});
  });
  lastBand_ = band;
  // The cells are brought up to date only after more than 50 across or 10 down since the last
  // time, while the band itself follows each move.
  if (std::abs(p.x - lastPoint_.x) > 50 || std::abs(p.y - lastPoint_.y) > 10) {
    UpdateBand(p);
    lastPoint_ = p;
  }
}

// Toggles the books that enter or leave the rectangle between the pressed cell and the mouse's
// cell. Places without a book are passed over by ToggleBookAt.
void KxDomainDlg::UpdateBand(POINT p) {
  Cell n;
  if (!GridCellFromPoint(p, n)) return;
  const Cell f = pressCell_, m = movingCell_;
  if (n.row == m.row && n.column == m.column) return;
  const bool columnMoved = n.column != m.column, rowMoved = n.row != m.row;
  const bool shrinks = std::abs(f.column - n.column) <= std::abs(f.column - m.column) &&
                       std::abs(f.row - n.row) <= std::abs(f.row - m.row);
  // Shrinking gives back the edge the band left; growing takes the edge it
  // reached; the corner both touch is toggled once more.
  const Cell edge = shrinks ? m : n;
  if (columnMoved)
    for (int r = std::min(f.row, edge.row); r <= std::max(f.row, edge.row); ++r) ToggleBookAt(r, edge.column);
  if (rowMoved)
    for (int c = std::min(f.column, edge.column); c <= std::max(f.column, edge.column); ++c) ToggleBookAt(edge.row, c);
  // Growing from cell (0,0) to (1,1), the column loop toggles (0,1) and (1,1), the row loop (1,0)
  // and (1,1). The corner was toggled twice, and this third time leaves it changed like the
  // others.
  if (columnMoved && rowMoved) ToggleBookAt(edge.row, edge.column);
  movingCell_ = n;
}

void KxDomainDlg::OnLButtonUp() {
  ReleaseCapture();
  if (dragging_) {
    Redraw([&](DC& dc) {
      // Drawing the same band once more, with no previous one, takes it off the screen.
      if (lastBand_.Width() || lastBand_.Height()) dc.DrawDragRect(lastBand_, {1, 1}, nullptr, {1, 1});
    });
    lastBand_ = {};
    dragging_ = false;
  } else {
    buttonDown_ = false;
  }
}

// Keys.

void KxDomainDlg::MoveInGrid(unsigned key) {
  // Moves by one cell and goes round at the edges. Left adds a column's 13 books, because columns
  // are numbered from the right. The last column is short: down from 74 leads to 65, and up from
  // 65 to 74.
  const int b = curBook_, row = b % kRows, column = b / kRows;
  int next = b;
  switch (key) {
    case VK_DOWN:
      next = b == kBooks - 1 ? 65 : row == kRows - 1 ? b - (kRows - 1) : b + 1;
      break;
    case VK_UP:
      next = b == 65 ? kBooks - 1 : row == 0 ? b + (kRows - 1) : b - 1;
      break;
    case VK_LEFT:
      next = column == kColumns - 1 ? b - 65 : b + kRows;
      // Book 62, row 10 of column 4, would go to 75, which does not exist; 75 - 65 gives book 10
      // in the same row.
      if (next >= kBooks) next -= 65;  // rows 10-12 of column 4 go round to column 0
      break;
    case VK_RIGHT:
      next = column == 0 ? b + 65 : b - kRows;
      // From book 10 the way round gives 75, and one column less is 62.
      if (next >= kBooks) next -= kRows;  // rows 10-12 of column 0 go round to column 4
      break;
    default:
      return;
  }
  SetCurrentBook(next);
}

// Returns true when the key is used up; on false PreTranslateMessage passes it on to the base
// dialog. Tab goes from grid to strip, through the buttons from the first to the last, and back to
// the grid; Shift+Tab takes the same circle backwards.
bool KxDomainDlg::OnKey(unsigned key, bool shift) {
  switch (key) {
    case VK_RETURN:
      OnCommand(kCmdOk);
      return true;
    case VK_ESCAPE:
      EndDialog(IDCANCEL);
      return true;
    case VK_INSERT:
      OnCommand(kCmdAll);
      return true;
    case VK_DELETE:
      OnCommand(kCmdNone);
      return true;
    case VK_MULTIPLY:
      OnCommand(kCmdInvert);
      return true;
    case VK_F1:
      if (tab_) tab_->ShowItemHelp();
      return true;
    case VK_TAB:
      if (!shift) {
        if (gridFocus_) {
          FocusStrip();
        } else if (stripFocus_) {
          gridFocus_ = stripFocus_ = false;
          buttons_[kAllButton]->SetFocus(true);
          FocusButtons();
        } else if (buttons_[kCancelButton]->HasFocus()) {
          FocusGrid();
        } else {
          tab_->MoveFocus(true, true);
        }
      } else {
        if (stripFocus_) {
          FocusGrid();
        } else if (gridFocus_) {
          gridFocus_ = false;
          buttons_[kCancelButton]->SetFocus(true);
          FocusButtons();
        } else if (buttons_[kAllButton]->HasFocus()) {
          FocusStrip();
        } else {
          tab_->MoveFocus(false, true);
        }
      }
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
      if (gridFocus_) {
        MoveInGrid(key);
        return true;
      }
      if (stripFocus_) {
        const int n = VolumeCount(curBook_);
        const bool forward = key == VK_DOWN || key == VK_RIGHT;
        // Adding n - 1 is a step back without a negative number: with 4 volumes, back from 0 gives
        // (0 + 3) % 4 = 3. The clamp covers a click on an absent volume: with 3 volumes, cell 6
        // counts as 2.
        SetCurrentVolume((std::clamp(curVolume_, 0, n - 1) + (forward ? 1 : n - 1)) % n);
      }
      return false;
    case VK_SPACE:
      if (gridFocus_) {
        if (states_[static_cast<std::size_t>(curBook_)] == kNone)
          SelectBook(curBook_);
        else
          DeselectBook(curBook_);
        return true;
      }
      if (stripFocus_) ToggleVolume(curVolume_);
      return false;
    default:
      return false;
  }
}

// Sees messages before they are dispatched, so the dialog's keys work even while a button has the
// focus. The drag frame is given the mouse messages first.
bool KxDomainDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE) {
    drag_->RelayEvent(msg);
    if (msg.message == WM_LBUTTONDOWN && IsAlive()) {
      POINT p = msg.pt;
      // msg.pt is in screen coordinates, while the button rectangles are in client ones.
      ScreenToClient(p);
      if (ButtonFromPoint(p) >= 0) FocusButtons();
    }
  }
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    const auto key = static_cast<unsigned>(msg.wParam);
    // Alt+F4 is swallowed and does not close the dialog.
    if (key == VK_F4 && (GetKeyState(VK_MENU) & 0x8000)) return true;
    if (OnKey(key, GetKeyState(VK_SHIFT) & 0x8000)) return true;
  }
  return Dialog::PreTranslateMessage(msg);
}

LRESULT KxDomainDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The halves are signed: with the mouse captured, a point left of or above the window is
  // negative, so 0xFFFB must be read as -5.
  const POINT at{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
  switch (msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased, because DrawAll paints the whole picture; erasing first
      // would only flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (DC* dc = BeginPaint(ps)) {
        dc->SetBkMode(TRANSPARENT);
        DrawAll(*dc);
      }
      // Needed even when no DC came back, as it ends the paint cycle that BeginPaint began.
      EndPaint(ps);
      return 0;
    }
    case WM_TAB_COMMAND:
      if (wParam == static_cast<WPARAM>(kButtonClick)) OnCommand(static_cast<int>(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(at);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(at);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_DESTROY: {
      // The tips are taken away while the window they belong to still exists; the tab's window
      // follows after the base class has handled the message.
      RemoveTitleTips();
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      if (tab_) {
        tab_->EndHelpMode();
        tab_->DestroyWindow();
      }
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}
