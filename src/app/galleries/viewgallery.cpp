/*
 * Shows book text and help text side by side in two scrolling views, with pictures and colours
 * from the "view_gallery" skin table. Open loads the library, sets up a text source for each view,
 * builds the views on one page under the sheet window, and marks up the book's second paragraph.
 * Stage then prepares the picture by injecting keys: either a selection in the book, or a page
 * change stopped half way. The sources and the transition's drawing contexts are members because
 * the views and the transition go on using them after the method that made them returns.
 */
#include "viewgallery.h"

#include <string>

#include "data/kxbookparag.h"
#include "data/tavlformat.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxmemdc.h"
#include "foundation/datafilename.h"
#include "foundation/kxviewparag.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "view/booktables.h"
#include "view/kxtabview.h"
#include "view/kxtransition.h"
#include "view/kxview.h"
#include "view/viewwindows.h"

namespace {

using namespace platform;

// Given both to the book source and to the views, so the two must stay the same number.
constexpr std::int16_t kBook = 0;

class ViewGallery : public Gallery {
 public:
  // `halfway`: the picture shows the book's next page coming in through a
  // screen transition, stopped half way (on a desktop it then runs on).
  explicit ViewGallery(bool halfway = false) : halfway_(halfway) {}
  bool Open(const GallerySession& session, std::string& error) override;
  void Stage() override;
  ~ViewGallery() override;

 private:
  // The window: the sheet's picture; Esc ends the gallery, Tab goes from
  // one view to the other.
  class Sheet : public Window {
   public:
    explicit Sheet(ViewGallery& gallery) : gallery_(gallery) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& msg) override;

   private:
    ViewGallery& gallery_;
  };

  KxTabView* AddView(const char* name, KxParagraph* source, KxTabScrollBar* bar);
  // The pages' colours, from the sheet's.
  KxPalette Palette() const;
  void Mark();
  void Press(int key, std::initializer_list<int> held);
  void StageTransition();

  foundation::Language language_ = foundation::Language::Persian;
  std::unique_ptr<skins::Skin> skin_;
  // Declared ahead of book_, which is built on it, and of page_, whose views read the sources.
  // Members are destroyed in reverse order, so the library goes after its users.
  std::unique_ptr<KxTavlInfo> library_;
  std::unique_ptr<KxBookParag> book_;
  std::unique_ptr<KxViewParag> help_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<KxTabPage> page_;
  KxItemBank* bank_ = nullptr;
  KxTabView* bookView_ = nullptr;
  bool halfway_ = false;
  // This and nextPage_ are handed to transition_ as bare pointers, so they must live as long as it
  // does.
  std::unique_ptr<platform::DC> textDc_;
  std::unique_ptr<KxMemDc> nextPage_;
  std::unique_ptr<KxTransition> transition_;
};

LRESULT ViewGallery::Sheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      DrawGallerySheet(reinterpret_cast<DC*>(wParam), gallery_.skin_->Piece("window"), GetClientRect());
      return 1;
    }
    case WM_NEXTDLGCTL:
      // A view asks for the next control on Tab (a click sends its own handle).
      if (lParam == 0) gallery_.page_->MoveFocus(wParam == 0, true);
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

// Handles Esc alone. Tab reaches the sheet from a view, as WM_NEXTDLGCTL.
bool ViewGallery::Sheet::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
    PostQuitMessage(0);
    return true;
  }
  return Window::PreTranslateMessage(msg);
}

// Starts from the default palette and replaces some entries, with a fallback colour beside each
// name looked up in the skin. Entries 3 and 6 go together; Open changes the same pair for the
// captions.
KxPalette ViewGallery::Palette() const {
  KxPalette p = KxVInfo::DefaultPalette();
  p[1] = skin_->Color("current", KxColor(255, 244, 196));
  p[3] = p[6] = skin_->Color("text", foundation::kBlack);
  p[4] = skin_->Color("field", skins::kFieldYellow);
  p[8] = skin_->Color("bar", skins::kNavy);
  p[9] = skin_->Color("selection", skins::kNavy);
  p[11] = foundation::kWhite;
  return p;
}

// Needs page_ to exist, and adds both the bar and the view to it. The returned pointer is for
// further setting up by the caller.
KxTabView* ViewGallery::AddView(const char* name, KxParagraph* source, KxTabScrollBar* bar) {
  const RECT r = skin_->Place(name);
  auto* view = new KxTabView(bank_, r.left, r.top, r.right, r.bottom, nullptr, source, bar, 0, 60, kBook);
  SetUpBookTables(*view);
  view->SetPalette(0, Palette());
  view->SetSenseCursor(LoadCursor(IDC_HAND));
  page_->AddItem(bar);
  page_->AddItem(view);
  return view;
}

// Returns false with a message in error when the skin table, the library or the window fails. The
// library is checked before the window is made, so a bad folder puts no window on the screen.
bool ViewGallery::Open(const GallerySession& session, std::string& error) {
  const skins::Table* table = skins::FindTable("view_gallery");
  if (!table) {
    error = "the view gallery has no skin table";
    return false;
  }
  bank_ = &session.bank;
  language_ = session.language;
  skin_ = std::make_unique<skins::Skin>(*table, language_, skins::Skin::LibraryFiles(session.libraryFolder));
  // The slash is added because the library takes its folder with the separator at the end.
  library_ = std::make_unique<KxTavlInfo>(session.libraryFolder + "/");
  if (!library_->IsUsable()) {
    error = "no library in " + session.libraryFolder + ": " + library_->LoadError();
    return false;
  }
  book_ = std::make_unique<KxBookParag>(library_.get());
  book_->SetBook(kBook);
  // Any language other than English and Arabic gets the Persian help.
  const int helpFile = language_ == foundation::Language::English  ? data::kFileHelpEn
                       : language_ == foundation::Language::Arabic ? data::kFileHelpAr
                                                                   : data::kFileHelpFa;
  help_ = std::make_unique<KxViewParag>(session.libraryFolder + "/DATA/" + foundation::DataFileLeaf(helpFile));

  const SIZE screen = Screen::Get().Size();
  const RECT window = skin_->Place("window");
  sheet_ = std::make_unique<Sheet>(*this);
  // Centres the window: a screen 1024 wide and a window 800 wide give x = (1024 - 800) / 2 = 112.
  const int x = (screen.cx - window.Width()) / 2, y = (screen.cy - window.Height()) / 2;
  if (!sheet_->Create("", "Tavelon", WS_POPUP | WS_VISIBLE, window.Offset(x, y), nullptr)) {
    error = "cannot make the gallery's window";
    return false;
  }
  // Done ahead of page_->Create, which brings up the views.
  view::RegisterViewWindows();
  page_ = std::make_unique<KxTabPage>(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  const RECT b = skin_->Place("book.bar"), h = skin_->Place("help.bar");
  auto* bookBar =
      new KxTabScrollBar(bank_, nullptr, b.left, b.top, b.right, b.bottom, 18, skin_->Piece("book.bar.track"),
                         skin_->Piece("book.bar.thumb"), false, 0, 1, 10, 61, nullptr);
  bookView_ = AddView("book", book_.get(), bookBar);
  bookView_->SetAlignment(3);
  // The page captions' group (palette 1) in the bar's navy on the page.
  KxPalette captions = Palette();
  captions[3] = captions[6] = skin_->Color("bar", skins::kNavy);
  bookView_->SetPalette(1, captions);
  bookView_->SetBookmarkImage(skin_->Piece("bookmark"));
  auto* helpBar = new KxTabScrollBar(bank_, nullptr, h.left, h.top, h.right, h.bottom, 0, nullptr, nullptr, false, 0, 1,
                                     10, 62, nullptr);
  KxTabView* helpView = AddView("help", help_.get(), helpBar);
  helpView->SetLanguage(language_);
  helpView->SetHorzMargins(8, 8);
  helpView->SetVertMargins(8, 8);
  page_->Create(sheet_.get());
  // Follows Create because it works on the view inside bookView_ and gives up if there is none.
  Mark();
  return true;
}

// A bookmark at the start of the second paragraph and a highlight over
// some words of it.
void ViewGallery::Mark() {
  // Paragraphs count from 0, so index 1 is the second. The bookmark goes where the caret is, so
  // the caret is moved there first and then back to the start, which leaves the book showing its
  // beginning.
  KxView* view = bookView_->View();
  if (!view || view->GetSource()->GetParagCount() < 3) return;
  view->GoTo(1, 0, false);
  bookView_->AddBookmarkAtCaret();
  view->Data().AddHilit(view->Data().FindWordPos(1, 4), view->Data().FindWordPos(1, 9),
                        skin_->Color("highlight", KxColor(255, 222, 120)), 1);
  view->GoTo(0, 0, false);
  view->Refresh(false);
}

// Holds the given keys down around one press and then releases them, so they do not affect later
// input. Pumping at the end means a press has been dealt with before the next one. An empty list
// gives a plain key press.
void ViewGallery::Press(int key, std::initializer_list<int> held) {
  for (int k : held) InjectKey(k, true);
  InjectKeyPress(key);
  for (int k : held) InjectKey(k, false);
  PumpUntilIdle();
}

// A selection from the middle of the third paragraph into the fourth.
void ViewGallery::Stage() {
  if (halfway_) {
    StageTransition();
    return;
  }
  KxView* view = bookView_ ? bookView_->View() : nullptr;
  // The selection starts at index 2 and runs on into index 3, so four paragraphs are needed.
  if (!view || view->GetSource()->GetParagCount() < 4) return;
  view->SetFocus();
  view->GoTo(2, 1, false);
  PumpUntilIdle();
  // Ctrl+Left moves the caret into the paragraph without selecting; Shift+Down then extends the
  // selection from that point.
  for (int i = 0; i < 3; ++i) Press(VK_LEFT, {VK_CONTROL});
  for (int i = 0; i < 3; ++i) Press(VK_DOWN, {VK_SHIFT});
}

// The book's first screen, then the next one pushing it out to the left,
// stopped when half of the time has passed.
void ViewGallery::StageTransition() {
  KxView* view = bookView_ ? bookView_->View() : nullptr;
  if (!view) return;
  Window* text = view->TextWindow();
  const RECT c = text->GetClientRect();
  KxMemDc firstPage(c.right, c.bottom);
  // Keeps a copy of the first page, because Page Down is about to draw over it.
  firstPage.BitBlt(0, 0, c.right, c.bottom, text->GetDC().get(), 0, 0, SRCCOPY);
  // The injected key goes to the window with the focus.
  view->SetFocus();
  Press(VK_NEXT, {});
  nextPage_ = std::make_unique<KxMemDc>(c.right, c.bottom);
  textDc_ = text->GetDC();
  nextPage_->BitBlt(0, 0, c.right, c.bottom, textDc_.get(), 0, 0, SRCCOPY);
  // Puts the first page back on the window, so the transition starts from the old picture and
  // brings in the new one from nextPage_.
  textDc_->BitBlt(0, 0, c.right, c.bottom, &firstPage, 0, 0, SRCCOPY);
  transition_ = std::make_unique<KxTransition>(c.right, c.bottom);
  transition_->SetContexts(textDc_.get(), nextPage_.get());
  // If it does not start, the window is left with the first page just restored.
  if (!transition_->Start(14, 1000, 100)) return;
  transition_->OnTimer();
  // Half of the 1000 passed to Start. The clock moves by exactly this step, so the stopping point
  // does not depend on the machine's speed.
  Clock::Advance(500);
  transition_->OnTimer();
  transition_->OnTimer();
}

// The transition goes first because it holds pointers to the two contexts, then the controls while
// their parent window still exists, then the window.
ViewGallery::~ViewGallery() {
  transition_.reset();
  if (page_) page_->Destroy(sheet_.get());
  page_.reset();
  if (sheet_) sheet_->DestroyWindow();
}

}  // namespace

std::unique_ptr<Gallery> MakeViewGallery() { return std::make_unique<ViewGallery>(); }
// The same gallery with halfway_ set, which changes nothing but the path Stage takes.
std::unique_ptr<Gallery> MakeTransitionGallery() { return std::make_unique<ViewGallery>(true); }
