/*
 * Builds a window that shows the toolkit's controls on a three-page tab, with places, pictures and
 * captions taken from the "toolkit_gallery" skin table. Open reads the session, opens the sheet
 * window, makes the tab and its pages, lets the three Build methods fill them, and then creates
 * the whole tree under the sheet. From then on the sheet's message handlers drive it: keys move
 * the focus or turn the page, and a notice from the horizontal scroll bar reaches OnScroll, which
 * moves a progress bar. Stage works on the print button kept while building and does nothing
 * without it. The destructor takes the windows down from the inside out.
 */
#include "toolkitgallery.h"

#include <array>

#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "skins/skintext.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/tabradiobtn.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabwin.h"

namespace {

using namespace platform;

// The names complete skin keys: "print" gives icon.print.normal and tip.print, for example.
// BuildButtons loops over six entries and keeps entry 1 for Stage, so adding, removing or moving a
// name means changing that loop too.
constexpr const char* kIcons[] = {"cancel", "print", "back", "forward", "home", "help"};

// The gallery's pages, its window and the tab's place on it.
class ToolkitGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override;
  void Stage() override;
  ~ToolkitGallery() override;

 private:
  // The sheet with the controls on it.
  class Sheet : public Window {
   public:
    explicit Sheet(ToolkitGallery& gallery) : gallery_(gallery) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& msg) override;

   private:
    ToolkitGallery& gallery_;
  };

  // Each string has its own heap object, so the returned pointer stays valid when texts_ grows and
  // moves its elements. In a plain vector of strings a short text would move with its string. The
  // text lives as long as the gallery, so a control may hold the bare pointer.
  const char* Keep(std::string text) {
    texts_.push_back(std::make_unique<std::string>(std::move(text)));
    return texts_.back()->c_str();
  }
  // A caption of the sheet in this language, drawn left to right.
  const char* Text(const char* caption) { return Keep(skin_->Text(caption)); }
  // Gives -1 when the table has no such caption, the same value the switch passes because it has
  // no captions.
  int Font(const char* caption) const {
    const skins::Caption* c = skin_->Table().FindCaption(caption);
    return c ? c->font[foundation::LanguageIndex(language_)] : -1;
  }
  // A tip in this language with the other script's word after it.
  const char* Tip(const char* caption);
  // For things placed on the tab. The window and the tab itself use the skin's one-argument Place
  // in Open.
  RECT Place(const char* name) const { return skin_->Place(name, "tab"); }
  // The percentage's font: a small interface font of the language's set.
  int ProgressFont() const { return language_ == foundation::Language::English ? 0 : 90; }
  // The result can be null: Open tests for that before it chooses how to build the tab.
  KxImage* Piece(const std::string& name) const { return skin_->Piece(name); }
  void BuildButtons(KxTabPage* page);
  void BuildScrolling(KxTabPage* page);
  void BuildProgress(KxTabPage* page);
  void OnScroll(LPARAM bar);

  // Borrowed from the session, not owned, so the session's bank must outlive the controls built on
  // it.
  KxItemBank* bank_ = nullptr;
  foundation::Language language_ = foundation::Language::Persian;
  // True for every language but English. Open sets it before the pages are built, because the
  // progress bars and the option group are mirrored by it.
  bool rightToLeft_ = false;
  std::unique_ptr<skins::Skin> skin_;
  std::vector<std::unique_ptr<std::string>> texts_;
  GalleryDesk desk_;
  std::unique_ptr<Sheet> sheet_;
  // A page without size or picture whose one item is the tab. Creating it, destroying it and
  // moving the focus all start here.
  std::unique_ptr<KxTabPage> outer_;
  KxTab* tab_ = nullptr;
  // This and follow_ stay null until BuildScrolling has run, which is why OnScroll tests both.
  KxTabScrollBar* hbar_ = nullptr;
  KxTabProgress* follow_ = nullptr;
  KxTabButton* print_ = nullptr;
};

LRESULT ToolkitGallery::Sheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      // The message carries the drawing context in wParam. Returning 1 afterwards reports the
      // background as painted.
      DrawGallerySheet(reinterpret_cast<DC*>(wParam), gallery_.Piece("window"), GetClientRect());
      return 1;
    }
    case WM_SCROLL_NOTIFY:
      gallery_.OnScroll(lParam);
      return 0;
    default:
      return Window::WindowProc(msg, wParam, lParam);
  }
}

// Tab and Shift+Tab move through the controls, Ctrl+Tab to the next page,
// Esc ends the gallery.
bool ToolkitGallery::Sheet::PreTranslateMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN) return Window::PreTranslateMessage(msg);
  // The high bit of the key state means the key is down; the low bit is a toggle and must be
  // masked off.
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000, shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (static_cast<int>(msg.wParam)) {
    case VK_ESCAPE:
      PostQuitMessage(0);
      return true;
    case VK_TAB:
      if (ctrl) {
        KxTab* tab = gallery_.tab_;
        // Stepping back adds the page count less one instead of subtracting one, so the left side
        // of % never goes negative. With three pages, back from page 0 is (0 + 2) % 3 = 2, and
        // forward from page 2 is (2 + 1) % 3 = 0.
        tab->SelectPage((tab->GetCurPage() + (shift ? tab->PageCount() - 1 : 1)) % tab->PageCount());
      } else {
        gallery_.outer_->MoveFocus(!shift, true);
      }
      return true;
    default:
      return Window::PreTranslateMessage(msg);
  }
}

// Joins the two words with a blank and a backslash. Under Persian or Arabic the second word is the
// English one; under English it is the Persian one. A caption missing from the table gives null,
// which is also what the plain scroll bar passes as its tip.
const char* ToolkitGallery::Tip(const char* caption) {
  const skins::Caption* c = skin_->Table().FindCaption(caption);
  if (!c) return nullptr;
  const foundation::Language other =
      language_ == foundation::Language::English ? foundation::Language::Persian : foundation::Language::English;
  // A blank ends the first segment: the tooltip sets segments edge to edge.
  return Keep(skins::DrawingGlyphs(c->text[foundation::LanguageIndex(language_)], language_) + " \\" +
              skins::DrawingGlyphs(c->text[foundation::LanguageIndex(other)], other));
}

// On failure returns false with a message in error. The steps depend on each other: the skin must
// exist before a place, picture or text is asked for, and the sheet before the builders register
// it as a listener.
bool ToolkitGallery::Open(const GallerySession& session, std::string& error) {
  const skins::Table* table = skins::FindTable("toolkit_gallery");
  if (!table) {
    error = "the toolkit gallery has no skin table";
    return false;
  }
  bank_ = &session.bank;
  language_ = session.language;
  rightToLeft_ = language_ != foundation::Language::English;
  skin_ = std::make_unique<skins::Skin>(*table, language_, skins::Skin::LibraryFiles(session.libraryFolder));

  sheet_ = std::make_unique<Sheet>(*this);
  if (!desk_.Open(*sheet_, skin_->Place("window"), error)) return false;

  const RECT tabPlace = skin_->Place("tab");
  const KxColor selected = skins::kCaptionGreen, unselected(120, 114, 60);
  // Without its bitmap the tab draws its captions on the sheet's colour.
  KxImage* headers = Piece("tab.picture");
  // Both forms take the same place, font and colours and differ just in the header picture.
  auto tab = headers ? std::make_unique<KxTab>(bank_, "GalleryTab", tabPlace.left, tabPlace.top, tabPlace.right,
                                               tabPlace.bottom, headers, Font("page.0"), -1, selected, unselected)
                     : std::make_unique<KxTab>(bank_, "GalleryTab", tabPlace.left, tabPlace.top, tabPlace.right,
                                               tabPlace.bottom, Font("page.0"), -1, selected, unselected);
  tab->SetTextShadow(1, 1, KxColor(190, 184, 140), KxColor(214, 208, 170));
  // The first page has no picture. Its null entry must be tested before calling Piece, which takes
  // a std::string and cannot be given a null pointer.
  const char* pictures[] = {nullptr, "page.scroll", "page.progress"};
  for (int i = 0; i < 3; ++i) {
    const RECT header = Place(("header." + std::to_string(i)).c_str());
    auto* page =
        new KxTabPage(header.left, header.top, header.right, header.bottom, pictures[i] ? Piece(pictures[i]) : nullptr,
                      Text(("page." + std::to_string(i)).c_str()), -(100 + i), nullptr);
    tab->AddPage(page);
  }
  // The builders reach their pages through the tab, so the pages must have been added by now, in
  // this order.
  BuildButtons(tab->Page(0));
  BuildScrolling(tab->Page(1));
  BuildProgress(tab->Page(2));
  // Taken before release() below, which leaves the local pointer null.
  tab_ = tab.get();
  outer_ = std::make_unique<KxTabPage>(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  outer_->AddItem(tab.release());
  // Comes last, when the pages and their controls are in the tree and the starting positions are
  // set.
  outer_->Create(sheet_.get());
  return true;
}

void ToolkitGallery::BuildButtons(KxTabPage* page) {
  // The live buttons first: the first of them takes the focus when the page
  // shows, and the Tab key goes through them before the samples.
  for (int i = 0; i < 6; ++i) {
    const std::string name = std::string("icon.") + kIcons[i];
    const RECT r = Place(name.c_str());
    auto* button = new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, Piece(name + ".normal"),
                                   Piece(name + ".hover"), Piece(name + ".pressed"), 20 + i, 20 + i,
                                   Tip(("tip." + std::string(kIcons[i])).c_str()), true, language_);
    button->AddListener(sheet_.get(), 3);
    // Entry 1 of kIcons is "print", the button whose tip Stage brings up.
    if (i == 1) print_ = button;
    page->AddItem(button);
  }
  for (const char* name : {"ok", "cancel"}) {
    const RECT r = Place(name);
    // One key, such as "ok.text", serves for both the caption and its font.
    const std::string text = std::string(name) + ".text";
    auto* button = new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, Piece(std::string(name) + ".normal"),
                                   Piece(std::string(name) + ".hover"), Piece(std::string(name) + ".pressed"), 30,
                                   Text(text.c_str()), Font(text.c_str()), skins::kCaptionGreen, KxColor(0, 122, 30), 1,
                                   1, 30, nullptr, true, language_);
    button->SetBkColors(foundation::kWhite, foundation::kWhite);
    page->AddItem(button);
  }
  // One face in each still state: the second and third buttons show the
  // lit and pressed faces as their normal look.
  const char* samples[] = {"sample.normal", "sample.hover", "sample.pressed"};
  for (int i = 0; i < 3; ++i) {
    const RECT r = Place(samples[i]);
    // Just this normal face changes from button to button; the hover and pressed faces are the
    // same for the three.
    KxImage* shown = Piece(samples[i]);
    page->AddItem(new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, shown, Piece("sample.hover"),
                                  Piece("sample.pressed"), 10 + i, 10 + i, Tip("tip.print"), false, language_));
  }
}

void ToolkitGallery::BuildScrolling(KxTabPage* page) {
  const RECT v = Place("vbar"), h = Place("hbar"), plain = Place("plain"), follow = Place("follow");
  auto* vbar = new KxTabScrollBar(bank_, "GalleryVBar", v.left, v.top, v.right, v.bottom, 18, Piece("vbar.track"),
                                  Piece("vbar.thumb"), false, 0, 100, 10, 40, Tip("tip.bar"));
  vbar->SetPos(30, false);
  page->AddItem(vbar);
  // The one bar here with a listener. It is kept in a member because OnScroll knows the sender by
  // its address.
  hbar_ = new KxTabScrollBar(bank_, "GalleryHBar", h.left, h.top, h.right, h.bottom, 18, Piece("hbar.track"),
                             Piece("hbar.thumb"), true, 0, 100, 10, 41, Tip("tip.bar"));
  hbar_->AddListener(sheet_.get());
  // Set before the bar is shown: it tells its listener when it comes.
  hbar_->SetPos(40, false);
  page->AddItem(hbar_);
  page->AddItem(new KxTabScrollBar(bank_, "GalleryPlainBar", plain.left, plain.top, plain.right, plain.bottom, 0,
                                   nullptr, nullptr, true, 0, 1000, 100, 42, nullptr));
  // Side and direction follow the same rule as the horizontal bars in BuildProgress: caption side
  // 1 and the near end for left to right, side 0 and the far end for right to left.
  follow_ = new KxTabProgress(bank_, follow.left, follow.top, follow.right, follow.bottom, rightToLeft_ ? 0 : 1, 16,
                              ProgressFont(), skins::kCaptionGreen, skins::kCream, skins::kNavy, Piece("follow.back"),
                              43, true, rightToLeft_, true);
  follow_->SetBarImage(Piece("follow.fill"));
  follow_->SetTextArea(40, 0);
  follow_->SetRange(0, 100);
  // Read from the scroll bar, so the two agree at 40 before any notice arrives. Both run from 0 to
  // 100, so the position needs no scaling.
  follow_->SetPos(hbar_->GetPos());
  page->AddItem(follow_);
}

void ToolkitGallery::BuildProgress(KxTabPage* page) {
  struct Bar {
    const char* name;
    int caption;  // for left-to-right; mirrored sides for right-to-left
    bool solid, farEnd, horizontal;
    int position;
  };
  const Bar bars[] = {
      {"progress.solid", 1, true, false, true, 62},
      {"progress.blocks", 4, false, true, true, 35},
      {"progress.up", 2, true, true, false, 80},
      {"progress.down", 3, false, false, false, 45},
  };
  for (const Bar& b : bars) {
    const RECT r = Place(b.name);
    // Mirroring touches horizontal bars alone, and of their captions just sides 0 and 1, which
    // change places. In a right-to-left language "progress.solid" goes from 1 to 0, while
    // "progress.blocks" keeps its 4.
    const int caption = rightToLeft_ && b.horizontal && b.caption <= 1 ? 1 - b.caption : b.caption;
    // The starting end flips too: right to left, "progress.solid" turns from false to true and
    // "progress.blocks" from true to false. The vertical bars keep theirs.
    const bool farEnd = b.horizontal && rightToLeft_ ? !b.farEnd : b.farEnd;
    auto* bar = new KxTabProgress(bank_, r.left, r.top, r.right, r.bottom, caption, 16, ProgressFont(),
                                  skins::kCaptionGreen, skins::kCream, skins::kNavy,
                                  Piece(std::string(b.name) + ".back"), 50, b.solid, farEnd, b.horizontal);
    // Bars drawn in blocks get no fill picture.
    if (b.solid) bar->SetBarImage(Piece(std::string(b.name) + ".fill"));
    bar->SetTextArea(b.horizontal ? 40 : 24, 0);
    bar->SetRange(0, 100);
    bar->SetPos(b.position);
    page->AddItem(bar);
  }
  const RECT radio = Place("radio");
  auto* options =
      new toolkit::TabRadioBtn(bank_, radio.left, radio.top, radio.right, radio.bottom, Piece("radio.focused"),
                               Piece("radio.unfocused"), 4, 2, 2, Font("option.0"), 51, nullptr);
  options->SetMirrored(rightToLeft_);
  options->SetColors(skins::kNavy, skins::kOlive);
  // Adds as many captions as the 4 given to the constructor. They share the font of "option.0".
  for (int i = 0; i < 4; ++i) options->AddCaption(Text(("option." + std::to_string(i)).c_str()));
  options->Select(1);
  page->AddItem(options);
  const RECT toggle = Place("switch");
  // Has no captions, hence the font of -1 and no AddCaption calls.
  auto* switcher =
      new toolkit::TabRadioBtn(bank_, toggle.left, toggle.top, toggle.right, toggle.bottom, Piece("switch.focused"),
                               Piece("switch.unfocused"), 2, 1, 1, -1, 52, nullptr);
  switcher->SetCycleOnClick(true);
  switcher->SetSwitchMode(true);
  switcher->Select(1);
  page->AddItem(switcher);
}

// The notice carries the sender's address, and the position is read from the bar itself. Notices
// from any other sender are ignored.
void ToolkitGallery::OnScroll(LPARAM bar) {
  if (hbar_ && follow_ && bar == reinterpret_cast<LPARAM>(hbar_)) follow_->SetPos(hbar_->GetPos());
}

// The first pump lets the button see the pointer, so that its wait for the tip has begun before
// the clock is moved on by the full delay. The second pump handles what has then come due. Without
// a button window there is nothing to point at.
void ToolkitGallery::Stage() {
  // Rest the pointer on the print button until its tip shows.
  Window* button = print_ ? print_->GetWindow() : nullptr;
  if (!button) return;
  RECT r = button->GetWindowRect();
  InjectMouseMove({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  PumpUntilIdle();
  AdvanceClock(static_cast<std::uint32_t>(KxTabWin::InitialDelay()));
  PumpUntilIdle();
}

// The controls go while their parent sheet still exists, then the sheet, then the desk. The kept
// texts are members and so outlive this body, and with it the controls that point at them.
ToolkitGallery::~ToolkitGallery() {
  if (outer_) outer_->Destroy(sheet_.get());
  outer_.reset();
  if (sheet_) sheet_->DestroyWindow();
  desk_.DestroyWindow();
}

}  // namespace

// The gallery comes back unopened; its window and controls are made in Open.
std::unique_ptr<Gallery> MakeToolkitGallery() { return std::make_unique<ToolkitGallery>(); }
