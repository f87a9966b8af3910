/*
 * Runs a modal chooser that answers with a book number, or -1 when cancelled. One page offers the
 * books on a key pad; the other offers writers, whose chosen key switches a strip of buttons to
 * that writer's books. Pads, tabs and buttons report through window messages, which WindowProc
 * hands to OnKeyPad, OnTabChange and OnTabCommand. These share resultBook_, the book picked on the
 * first page, bookCount_, the number of books on the strip, and page_, which decides which of the
 * two the OK command uses.
 */
#include "pages/reading/kxbookseldlg.h"

#include <string>

#include "controls/kxkeypad.h"
#include "controls/kxtabkeypad.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxplacement.h"
#include "pages/reading/kxwriterlist.h"
#include "pages/reading/readingskin.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/chooserkeys.h"
#include "skins/skin.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/kxtooltip.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The values index skins_ and are the sheet numbers the constructor passes to MakeSkin, so their
// order must match.
enum Sheet { kA = 0, kB = 1, kC = 2, kD = 3 };

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

const KxColor kSelected(0, 20, 183), kUnselected(72, 82, 183);

// A piece of the table as a control's place relative to `origin` (the
// corner of what holds the control). A piece's rectangle includes its last
// row and column; a place does not, except a page header's, which keeps
// them as the table gives them.
RECT PieceAt(const skins::Table& table, const std::string& name, POINT origin, bool header = false) {
  const skins::Piece* p = table.FindPiece(name);
  if (!p) return {};
  // A piece with columns 10 to 19 is ten wide. With the origin at 4 it becomes the place 6 to 16,
  // whose end is exclusive; as a header it stays 6 to 15.
  const int end = header ? 0 : 1;
  return {p->rect.left - origin.x, p->rect.top - origin.y, p->rect.right + end - origin.x,
          p->rect.bottom + end - origin.y};
}

// A book button of a strip: where its face lies on the strip picture that
// holds the face.
RECT BookButtonRect(const skins::Table& table, const std::string& face) {
  const skins::Piece* f = table.FindPiece(face);
  // Strip 0 is skipped because it carries no book buttons. The first strip that holds the face
  // whole gives the origin: a face at column 210 on a strip that begins at 200 is placed at 10. A
  // missing face, or one on no strip, gives an empty rectangle.
  for (int n = 1; f && n <= 6; ++n) {
    const skins::Piece* strip = table.FindPiece("strip." + std::to_string(n));
    if (strip && f->rect.left >= strip->rect.left && f->rect.right <= strip->rect.right &&
        f->rect.top >= strip->rect.top && f->rect.bottom <= strip->rect.bottom)
      return PieceAt(table, face, {strip->rect.left, strip->rect.top});
  }
  return {};
}

}  // namespace

KxBookSelDlg::KxBookSelDlg(KxItemBank* bank, Window* parent, int book)
    : bank_(bank), parent_(parent), resultBook_(book) {
  KxTavlInfo* provider = shell::Program::Get().provider;
  // Without a provider the list is still made, with empty file names, so the other methods can use
  // writers_ without a null check.
  writers_ = std::make_unique<KxWriterList>(provider ? provider->GetDataFileName(54) : std::string(),
                                            provider ? provider->GetDataFileName(55) : std::string());
  if (provider) writers_->SetBookLanguages(provider->GetBookLanguages());
  // All four sheets are loaded before CreateControls, which takes pictures from each of them.
  for (int s = 0; s < 4; ++s) skins_[static_cast<std::size_t>(s)] = pages::MakeSkin("book_chooser", s);
  const RECT handle = skins_[kA]->Place("handle");
  drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  CreateControls();
}

KxBookSelDlg::~KxBookSelDlg() {
  // The window is destroyed while mainTab_ still exists and this class's WindowProc is still
  // reached, since the WM_DESTROY handler uses the tab.
  if (IsAlive()) DestroyWindow();
  mainTab_.reset();
}

// Builds the controls from the outside in: mainTab_ has one page that holds baseTab_, whose page 0
// is the books and page 1 the writers; the writers page in turn holds volTab_ with its strips.
// OnTabChange and OnTabCommand rely on these page numbers, so the order of the AddPage calls
// matters.
void KxBookSelDlg::CreateControls() {
  auto piece = [&](int sheet, const std::string& name) { return skins_[static_cast<std::size_t>(sheet)]->Piece(name); };
  const foundation::Language language = pages::InterfaceLanguage();
  const KxTvlLang& texts = KxTvlLang::Program();
  mainTab_ = std::make_unique<KxTab>(bank_, "MainTabSelBook", 0, 0, kWidth, kHeight, 32, 24, kSelected, kUnselected);
  mainTab_->AddListener(this);
  auto* main = new KxTabPage(-50, -50, -100, -100, piece(kA, "window"), nullptr, 0, nullptr);
  mainTab_->AddPage(main);
  const RECT base = skins_[kA]->Place("base");
  // The controls of the base tab's pages sit relative to its corner.
  const skins::Table& table = skins_[kA]->Table();
  const POINT origin{base.left, base.top};
  baseTab_ = new KxTab(bank_, "BaseTabSelBook", base.left, base.top, base.right, base.bottom, texts.TabFont(4),
                       texts.TabFont(4), kSelected, kUnselected);
  baseTab_->AddListener(this);
  // Both pages get their own OK, help and cancel buttons with the same commands and places. Just
  // the normal face differs, as the books page takes its `.normal.b` picture from sheet B; the
  // places come from sheet A's table either way.
  auto dialogButtons = [&](KxTabPage* page, int sheet) {
    const struct {
      const char* faces;
      int command, itemId, tip;
    } buttons[] = {{"ok", kOk, 1053, 179}, {"help", kHelp, 1028, 29}, {"cancel", kCancel, 1055, 178}};
    for (const auto& b : buttons) {
      const std::string f = b.faces;
      KxImage* normal = sheet == kB ? piece(kB, f + ".normal.b") : piece(kA, f + ".normal");
      const RECT r = PieceAt(table, f + ".normal", origin);
      auto* button =
          new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, normal, piece(kA, f + ".hover"),
                          piece(kA, f + ".pressed"), b.command, b.itemId, pages::UiText(b.tip), true, language);
      button->AddListener(this, 3);
      page->AddItem(button);
    }
  };
  // Makes either of the two pads from a function that gives the rectangle of key k. The keys are
  // all added before the toggles that refer to them by number, and the same picture serves as the
  // first two faces.
  auto pad = [&](const char* name, const RECT& r, int count, RECT (*key)(int), KxImage* up, KxImage* down) {
    auto* p =
        new KxTabKeyPad(bank_, r.left, r.top, r.right, r.bottom, name, up, up, down, 2, foundation::Language::Persian,
                        nullptr, foundation::kBlack, foundation::kWhite, true, 0, 0);
    for (int k = 0; k < count; ++k) p->AddKey(key(k), nullptr, {-1, -1, 0, 0});
    for (int k = 0; k < count; ++k) p->AddToggleKey(k);
    p->SetExclusive(true);
    p->SetMustSelect(true);
    p->AddInform(this, 0x7FFF);
    return p;
  };

  // The books page.
  const RECT booksHeader = PieceAt(table, "header.books.b", origin, true);
  auto* books = new KxTabPage(booksHeader.left, booksHeader.top, booksHeader.right, booksHeader.bottom,
                              piece(kB, "books.bg"), nullptr, 0, texts.Text(107));
  booksPad_ = pad("SelectBook", PieceAt(table, "books.pad.up", origin), skins::kChooserBooks, skins::BookKeyRect,
                  piece(kB, "books.pad.up"), piece(kD, "books.pad.down"));
  books->AddItem(booksPad_);
  dialogButtons(books, kB);
  baseTab_->AddPage(books);

  // The writers page: their pad, the strip of books, the buttons.
  const RECT writersHeader = PieceAt(table, "header.authors.a", origin, true);
  auto* writers = new KxTabPage(writersHeader.left, writersHeader.top, writersHeader.right, writersHeader.bottom,
                                piece(kA, "authors.bg"), nullptr, 0, texts.Text(108));
  writersPad_ = pad("SelectWriter", PieceAt(table, "authors.pad.up", origin), skins::kChooserWriters,
                    skins::WriterKeyRect, piece(kC, "authors.pad.up"), piece(kA, "authors.pad.down"));
  writers->AddItem(writersPad_);
  const RECT strips = PieceAt(table, "strip.0", origin);
  volTab_ = new KxTab(bank_, "VolTabSelBook", strips.left, strips.top, strips.right, strips.bottom, 32, 24, kSelected,
                      kUnselected);
  volTab_->AddListener(this);
  // Page n holds exactly n buttons, so the number of a writer's books is also the number of the
  // page to select. Page 0 is the empty strip, shown when no writer is chosen.
  for (int n = 0; n <= 6; ++n) {
    auto* strip =
        new KxTabPage(-50, -50, -100, -100, n == 0 ? piece(kB, "strip.0") : piece(kA, "strip." + std::to_string(n)),
                      nullptr, 0, nullptr);
    for (int j = 0; j < n; ++j) {
      // Strips of one to three books use the low faces, longer ones the high: the third button of
      // five is `book.high.3`. A face therefore has the same place on each strip that uses it.
      const std::string face = (n <= 3 ? "book.low." : "book.high.") + std::to_string(j + 1);
      const RECT r = BookButtonRect(table, face);
      const std::string hover = (n <= 3 ? "book.low.hover." : "book.high.hover.") + std::to_string(j + 1);
      // The command is j + 1, from 1 to 6, which OnTabCommand turns back into the index j of the
      // writer's book.
      auto* button = new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, piece(kA, face), piece(kA, hover),
                                     piece(kA, hover), j + 1, "", 1, foundation::kBlack, foundation::kRed, -1, -1, 0,
                                     nullptr, true, foundation::Language::Persian);
      button->AddListener(this, 3);
      strip->AddItem(button);
      bookButtons_[n][j] = button;
    }
    volTab_->AddPage(strip);
  }
  writers->AddItem(volTab_);
  dialogButtons(writers, kA);
  baseTab_->AddPage(writers);
  main->AddItem(baseTab_);
}

int KxBookSelDlg::DoModal() { return Dialog::DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP); }

void KxBookSelDlg::EndWith(int book) {
  // Only a book of the library ends the chooser with an answer.
  if (book >= 0 && book < skins::kChooserBooks) EndDialog(book);
}

// Fills the strip for the writer whose key is down. The count serves as a page of volTab_ and as a
// row of bookButtons_, so SelectWriter must answer 0 to 6. It also sets the writer whose titles
// later GetBookTitle calls read, which is why OnTabCommand can ask by index alone.
void KxBookSelDlg::ChooseWriter() {
  const int writer = writersPad_->GetFirstDownKey(true);
  // No key down (0xFFFF as the pad answers it) is no writer.
  bookCount_ = writer >= 0 && writer < skins::kChooserWriters ? writers_->SelectWriter(writer) : 0;
  volTab_->SelectPage(bookCount_);
  for (int i = 0; i < bookCount_; ++i) {
    int book = -1;
    const std::string caption = writers_->GetBookTitle(i, &book);
    if (KxTabButton* b = bookButtons_[bookCount_][i]) {
      b->SetText(caption.c_str());
      ShowWholeTitleInTip(b, i, caption);
    }
  }
  writersPad_->SetFocus(true);
}

void KxBookSelDlg::ShowWholeTitleInTip(KxTabButton* button, int index, const std::string& caption) {
  // The key's tool is the strip page's own (its item index on the page), so
  // the page takes it away with the key's window.
  KxToolTip* tip = toolkit::Services::Get().toolTip;
  Window* window = button->GetWindow();
  const auto* key = dynamic_cast<KxButton*>(window);
  const int id = KxTabPage::kFirstToolId + index;
  // The old tool goes before the button's tip text is replaced, because that text is what tells
  // that a tool was added for an earlier title.
  if (tip && window && button->GetToolTip()) tip->DelTool(window, id);
  // The title counts as cut when the key shows something other than its full caption. Before the
  // key has a window this cannot be known, and the button gets no tip.
  const bool cut = key && key->Caption() && key->ShownCaption() != key->Caption();
  std::string& text = bookTips_[static_cast<std::size_t>(index)];
  // With the English interface a single backslash goes before the title; a title that fits leaves
  // the stored text empty.
  text =
      cut ? (KxTvlLang::Program().GetLanguage() == foundation::Language::English ? "\\" : "") + caption : std::string();
  button->SetToolTip(cut ? text.c_str() : nullptr);
  if (cut && tip && window) {
    const RECT r = button->GetToolRect();
    tip->AddTool(window, text.c_str(), &r, id);
  }
}

void KxBookSelDlg::OnKeyPad(int event, KxTabKeyPad* pad) {
  if (pad == booksPad_) {
    const int down = booksPad_->GetFirstDownKey(true);
    // On the books pad event 4 also ends the dialog, with the key that is down or else the book
    // remembered before. Events 1 and 5 just remember the key, and OK answers it later. On the
    // writers pad all three refresh the strip.
    if (event == 4) {
      if (down >= 0 && down < skins::kChooserBooks) resultBook_ = down;
      EndWith(resultBook_);
    } else if ((event == 1 || event == 5) && down >= 0 && down < skins::kChooserBooks) {
      resultBook_ = down;
    }
  } else if (pad == writersPad_ && (event == 1 || event == 5 || event == 4)) {
    ChooseWriter();
  }
}

void KxBookSelDlg::TakeFocusedKey() {
  // The key the arrows moved to is the reader's choice, though it is not
  // pressed yet: press it as Space would.
  auto* pad = dynamic_cast<KxKeyPad*>(GetFocus());
  const controls::KeyPadKeys* keys = pad ? pad->Keys() : nullptr;
  if (!keys) return;
  const int key = pad->FocusKey();
  const int toggle = keys->ToggleOf(key);
  // A key that is no toggle, lies outside the pad or is disabled is left alone, so Enter then goes
  // on with the choice already made.
  if (toggle < 0 || key < 0 || key >= keys->KeyCount() || !keys->enabled.IsSet(static_cast<std::uint32_t>(key))) return;
  // PressKey is given the toggle's number, not the key's, hence the lookup above.
  pad->PressKey(toggle);
  // Stored here as well, so the OK command that follows in PreTranslateMessage finds the new book
  // without relying on the pad's notification.
  if (page_ == 0 && key < skins::kChooserBooks) resultBook_ = key;
}

void KxBookSelDlg::OnTabChange(KxTab* tab) {
  // The dialog listens to all three tabs, and ChooseWriter itself switches volTab_. Just a change
  // of baseTab_ is a change between books and writers.
  if (tab != baseTab_) return;
  page_ = baseTab_->GetCurPage();
  if (page_ == 1)
    ChooseWriter();
  else
    volTab_->SelectPage(0);
}

void KxBookSelDlg::OnTabCommand(int command) {
  // These are the strip's buttons: command 3 asks for the book at index 2. The dialog's own
  // commands must stay outside 1 to 6, or they would be taken for books here.
  if (command >= 1 && command <= 6) {
    int book = -1;
    // The title is not needed; the call is made for the book number it writes. If it writes none,
    // -1 remains and EndWith keeps the dialog open.
    writers_->GetBookTitle(command - 1, &book);
    EndWith(book);
    return;
  }
  switch (command) {
    case kCancel:
      // EndWith refuses negative numbers, so -1 can stand for a cancelled choice.
      EndDialog(-1);
      break;
    case kHelp:
      mainTab_->BeginHelpMode();
      break;
    case kOk:
      if (page_ == 0) {
        EndWith(resultBook_);
      } else {
        // A writer without books answers nothing: no stale book.
        int book = -1;
        // OK on the writers page takes the writer's first book; another one is chosen by its own
        // button.
        if (bookCount_ > 0) writers_->GetBookTitle(0, &book);
        EndWith(book);
      }
      break;
    default:
      break;
  }
}

LRESULT KxBookSelDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      mainTab_->SetHelpTopic(toolkit::kReadingTopic);
      mainTab_->CreateWindow(this);
      // Read from the tab at the start, so OK acts on the page shown even before the first page
      // change is reported.
      page_ = baseTab_->GetCurPage();
      return 0;
    case WM_DESTROY: {
      // The base class handles the message first and its result is kept, as the tab is taken down
      // afterwards.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      mainTab_->EndHelpMode();
      mainTab_->DestroyWindow();
      return r;
    }
    case WM_TAB_COMMAND:
      if (wParam == kButtonClick) OnTabCommand(static_cast<int>(lParam));
      return 0;
    case WM_KEYPAD_NOTIFY:
      OnKeyPad(static_cast<int>(wParam), reinterpret_cast<KxTabKeyPad*>(lParam));
      return 0;
    case WM_TAB_CHANGE:
      OnTabChange(reinterpret_cast<KxTab*>(lParam));
      return 1;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxBookSelDlg::PreTranslateMessage(MSG& msg) {
  drag_->RelayEvent(msg);  // it takes only the mouse messages it needs
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const auto key = static_cast<unsigned>(msg.wParam);
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  // A focused button takes Enter, Space and the arrows as its own.
  if ((key == VK_RETURN || key == VK_SPACE) && dynamic_cast<KxButton*>(GetFocus()))
    return Dialog::PreTranslateMessage(msg);
  // Swallowed, so the dialog closes by its own ways out, with an answer or -1.
  if (alt && key == VK_F4) return true;
  if (ctrl && (key == '1' || key == '2')) {
    baseTab_->SelectPage(key == '1' ? 0 : 1);
    return true;
  }
  switch (key) {
    case VK_TAB:
      mainTab_->MoveFocus(!shift, true);
      return true;
    case VK_RETURN:
      // Must come before the OK command, which answers the remembered choice: arrows that moved
      // from book 4 to book 7 would otherwise still give 4.
      TakeFocusedKey();
      OnTabCommand(kOk);
      return true;
    case VK_ESCAPE:
      EndDialog(-1);
      return true;
    case VK_F1:
      mainTab_->ShowItemHelp();
      return true;
    default:
      return Dialog::PreTranslateMessage(msg);
  }
}
