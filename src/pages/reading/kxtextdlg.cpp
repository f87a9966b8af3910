/*
 * Sets up and runs a modal reading window on top of ReadingDialog. The constructor describes the
 * screen to BuildScreen, DoModal centres and runs it, and OnCreate moves the text to the starting
 * paragraph once the base class has done its part. Leaving through GoToView stores a global
 * paragraph number, which is worth reading only when DoModal returned kGoToView.
 */
#include "pages/reading/kxtextdlg.h"

#include "data/kxbookparag.h"
#include "foundation/kxplacement.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

using Button = pages::ReadingDialog::ButtonSpec;

// The buttons in the order the window adds them: place and faces, command,
// item id, tooltip entry.
constexpr Button kTopRow[] = {
    {"next", "next", 102, 1050, 78},         {"last", "last", 101, 1048, 96},
    {"mark", "mark", 103, 1022, 74},         {"nextmark", "nextmark", 104, 1051, 75},
    {"prevmark", "prevmark", 105, 1049, 76}, {"bookmark", "bookmark", 108, -1046, 123},
    {"hilits", "hilits", 130, -1172, 126},   {"hilit", "hilit", 107, -1037, 124},
    {"annots", "annots", 129, -1171, 127},   {"annot", "annot", 106, -1020, 125},
};
constexpr Button kLeftColumn[] = {
    {"view", "view", 132, 0, 192},   {"notes", "notes", 112, 1052, 95},   {"print", "print", 110, -1168, 89},
    {"help", "help", 111, 1028, 29}, {"return", "return", 109, 1055, 90},
};

}  // namespace

// The caption is copied into a member first, with null becoming empty text, so that the pointer
// handed to BuildScreen stays valid as long as the window object.
KxTextDlg::KxTextDlg(KxItemBank* bank, Window* parent, KxBookParag* source, std::int32_t start, int book,
                     KxTabView** bookViews, KxPavParag* footnotes, const char* caption)
    : ReadingDialog(bank, bookViews, footnotes, source, book, 0, 508, "text_window"),
      parent_(parent),
      start_(start),
      caption_(caption ? caption : "") {
  BuildScreen({kWidth,
               kHeight,
               "TDMainTab",
               "TDTxtTab",
               {"TDView", "TDPavView", "TDPavPView"},
               {"TDScroll", "TDPavScroll", "TDPavPScroll"},
               {13, 13, 10},
               kTopRow,
               static_cast<int>(std::size(kTopRow)),
               kLeftColumn,
               static_cast<int>(std::size(kLeftColumn)),
               caption_.c_str(),
               false,
               {-100, -100, -200, -200}});
}

KxTextDlg::~KxTextDlg() {
  if (IsAlive()) DestroyWindow();
}

int KxTextDlg::DoModal() { return Dialog::DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP); }

void KxTextDlg::TakeState(KxTabView& view, KxTabView& from) {
  // Marks and their counters go back and forth; the window keeps its own
  // place, formatting and selection.
  KxTabViewCopyFlags flags = KxTabViewCopyFlags::None();
  // The flags start from none, so anything not named here, such as the caret's place, is left as
  // it was in the receiving view.
  flags.pressedLinkId = flags.nextMarkId = flags.nextHilitId = flags.nextAnnotId = flags.nextBookmarkId = 1;
  flags.marks = flags.bookmarks = flags.annotMarks = flags.hilits = 1;
  view.CopyFrom(from, flags);
}

int KxTextDlg::OnCreate() {
  ReadingDialog::OnCreate();
  // Must follow the base class's OnCreate, whose work would otherwise come after the jump to
  // start_.
  TextView()->GoTo(start_, 0, false);
  return 0;
}

bool KxTextDlg::GoToView() {
  // Converted and stored before the dialog ends, while the source still has the book to which the
  // caret's paragraph belongs.
  result_ = Source()->ToGlobalParag(TextView()->GetCaretParagNo());
  EndDialog(kGoToView);
  return true;
}
