#include "pages/reading/kxtextdlg.h"

#include "data/kxbookparag.h"
#include "foundation/kxplacement.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/readingskin.h"
#include "shell/kxtavelutil.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

constexpr int kNoHeader[4] = {-100, -100, -200, -200};

// The buttons in the order the window adds them: faces, command, item id,
// tooltip entry.
struct Button {
  const char* name;
  int command, itemId, tip;
};
constexpr Button kTopRow[] = {
    {"next", 102, 1050, 78},    {"last", 101, 1048, 96},       {"mark", 103, 1022, 74},
    {"nextmark", 104, 1051, 75}, {"prevmark", 105, 1049, 76},  {"bookmark", 108, -1046, 123},
    {"hilits", 130, -1172, 126}, {"hilit", 107, -1037, 124},   {"annots", 129, -1171, 127},
    {"annot", 106, -1020, 125},
};
constexpr Button kLeftColumn[] = {
    {"view", 132, 0, 192},     {"notes", 112, 1052, 95}, {"print", 110, -1168, 89},
    {"help", 111, 1028, 29},   {"return", 109, 1055, 90},
};
// The footnote pane's row: its place, and the top-row faces it reuses.
struct PaneButton {
  const char* place;
  const char* faces;
  int command, itemId, tip;
};
constexpr PaneButton kPaneRow[] = {
    {"close", "close", 115, 1026, 121},         {"pane.next", "next", 124, 1050, 78},
    {"pane.last", "last", 123, 1048, 96},       {"pane.mark", "mark", 125, 1022, 74},
    {"pane.nextmark", "nextmark", 126, 1051, 75}, {"pane.prevmark", "prevmark", 127, 1049, 76},
};

}  // namespace

KxTextDlg::KxTextDlg(KxItemBank* bank, Window* parent, KxBookParag* source, std::int32_t start, int book,
                     KxTabView** bookViews, KxPavParag* footnotes, const char* caption)
    : ReadingDialog(bank, bookViews, footnotes, source, book, 0, 508, "text_window"),
      parent_(parent),
      start_(start),
      caption_(caption ? caption : "") {
  CreateControls();
}

KxTextDlg::~KxTextDlg() {
  if (IsAlive()) DestroyWindow();
}

void KxTextDlg::CreateControls() {
  skins::Skin& skin = Skin();
  KxItemBank* bank = Bank();
  const int language = pages::InterfaceLanguage();
  mainTab_ = std::make_unique<KxTab>(bank, "TDMainTab", 0, 0, kWidth, kHeight, 32, -1, foundation::kBlack,
                                     KxColor(128, 128, 128));
  auto* main = new KxTabPage(kNoHeader[0], kNoHeader[1], kNoHeader[2], kNoHeader[3], skin.Piece("background"),
                             nullptr, 0, nullptr);
  mainTab_->AddPage(main);
  auto button = [&](KxTabPage* page, const RECT& r, const char* faces, int command, int itemId, int tip,
                    bool focusOnHover) {
    const std::string f = faces;
    auto* b = new KxTabButton(bank, r.left, r.top, r.right, r.bottom, skin.Piece(f + ".normal"),
                              skin.Piece(f + ".hover"), skin.Piece(f + ".pressed"), command, itemId,
                              pages::UiText(tip), focusOnHover, language);
    b->AddListener(this, 3);
    page->AddItem(b);
  };
  const RECT c = skin.Place("caption");
  main->AddItem(new KxTabStatic(bank, c.left, c.top, c.right, c.bottom, caption_.c_str(), 84, 0,
                                skin.Color("caption.back", KxColor(242, 238, 206)),
                                skin.Color("caption.text", KxColor(0, 20, 183)), 0, nullptr, 0, 0, 1140, false));
  for (const Button& b : kTopRow) button(main, skin.Place(b.name), b.name, b.command, b.itemId, b.tip, true);

  const RECT t = skin.Place("tab");
  auto* tab = new KxTab(bank, "TDTxtTab", t.left, t.top, t.right, t.bottom, 32, -1, foundation::kBlack,
                        KxColor(128, 128, 128));
  tab->AddListener(this);
  textTab_ = tab;
  KxTavelUtil* util = shell::Program::Get().util;
  auto view = [&](KxTabPage* page, const char* place, const char* bar, const char* track, const char* barName,
                  const char* name, KxParagraph* source, bool footnotes) {
    const RECT br = skin.Place(bar, "tab");
    auto* scroll = new KxTabScrollBar(bank, barName, br.left, br.top, br.right, br.bottom, footnotes ? 10 : 13,
                                      skin.Piece(track), skin.Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
    page->AddItem(scroll);
    const RECT vr = skin.Place(place, "tab");
    auto* v = new KxTabView(bank, vr.left, vr.top, vr.right, vr.bottom, name, source, scroll, 0, 1176, 0);
    v->AddListener(this);
    v->SetMarkImage(skin.Piece("mark.plain"));
    if (!footnotes) {
      v->SetBookmarkImage(skin.Piece("mark.bookmark"));
      v->SetAnnotMarkImage(skin.Piece("mark.annot"));
    }
    if (util) util->SetScrollColors(v, false, footnotes);
    page->AddItem(v);
    return v;
  };
  auto* page0 = new KxTabPage(kNoHeader[0], kNoHeader[1], kNoHeader[2], kNoHeader[3], skin.Piece("page0"), nullptr,
                              0, nullptr);
  views_[0] = view(page0, "text", "text.bar", "text.track", "TDScroll", "TDView", Source(), false);
  tab->AddPage(page0);
  auto* page1 = new KxTabPage(kNoHeader[0], kNoHeader[1], kNoHeader[2], kNoHeader[3], skin.Piece("page1"), nullptr,
                              0, nullptr);
  views_[1] = view(page1, "pane.text", "pane.text.bar", "pane.text.track", "TDPavScroll", "TDPavView", Source(), false);
  for (const PaneButton& b : kPaneRow)
    button(page1, skin.Place(b.place, "tab"), b.faces, b.command, b.itemId, b.tip, false);
  footnoteView_ = view(page1, "pane.notes", "pane.notes.bar", "pane.notes.track", "TDPavPScroll",
                       "TDPavPView", Footnotes(), true);
  tab->AddPage(page1);
  main->AddItem(tab);
  for (const Button& b : kLeftColumn) button(main, skin.Place(b.name), b.name, b.command, b.itemId, b.tip, true);
}

int KxTextDlg::DoModal() {
  return Dialog::DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP);
}

void KxTextDlg::TakeState(KxTabView& view, KxTabView& from) {
  // Marks and their counters go back and forth; the window keeps its own
  // place, formatting and selection.
  KxTabViewCopyFlags flags = KxTabViewCopyFlags::None();
  flags.pressedLinkId = flags.nextMarkId = flags.nextHilitId = flags.nextAnnotId = flags.nextBookmarkId = 1;
  flags.marks = flags.bookmarks = flags.annotMarks = flags.hilits = 1;
  view.CopyFrom(from, flags);
}

int KxTextDlg::OnCreate() {
  ReadingDialog::OnCreate();
  TextView()->GoTo(start_, 0, false);
  return 0;
}

bool KxTextDlg::OnInitDialog() {
  TextView()->SetFocus(true);
  return false;
}

bool KxTextDlg::GoToView() {
  result_ = Source()->ToGlobalParag(TextView()->GetCaretParagNo());
  EndDialog(kGoToView);
  return true;
}
