/*
 * Runs the full-screen reader as a ReadingDialog with one top button row and a paragraph source of
 * its own. The constructor installs that source and then has the base build the screen. ShowBook
 * picks the book and runs the window modally. TakeState carries reading state from one view to
 * another by copying all settings that CopySettingsFrom covers.
 */
#include "pages/reading/kxfulldialog.h"

#include "data/kxbookparag.h"
#include "foundation/kxplacement.h"
#include "shell/program.h"
#include "toolkit/kxtab.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

using Button = pages::ReadingDialog::ButtonSpec;

constexpr Button kTopRow[] = {
    {"return", "return", 109, 1055, 90},     {"notes", "notes", 112, 1052, 95},
    {"print", "print", 110, -1168, 89},      {"help", "help", 111, 1028, 29},
    {"next", "next", 102, 1050, 78},         {"last", "last", 101, 1048, 96},
    {"mark", "mark", 103, 1022, 74},         {"nextmark", "nextmark", 104, 1051, 75},
    {"prevmark", "prevmark", 105, 1049, 76}, {"bookmark", "bookmark", 108, -1046, 123},
    {"hilits", "hilits", 130, -1172, 126},   {"hilit", "hilit", 107, -1037, 124},
    {"annots", "annots", 129, -1171, 127},   {"annot", "annot", 106, -1020, 125},
};

}  // namespace

KxFullDialog::KxFullDialog(KxItemBank* bank, Window* parent, KxTabView** bookViews, KxPavParag* footnotes,
                           int footnotesOpen)
    : ReadingDialog(bank, bookViews, footnotes, nullptr, 0, footnotesOpen, 781, "full_reader"),
      parent_(parent),
      source_(std::make_unique<KxBookParag>(shell::Program::Get().provider)) {
  // The source is a member of this class, made after the base is constructed, so it cannot be
  // passed to the base constructor and is installed here.
  UseSource(source_.get());
  BuildScreen({kWidth,
               kHeight,
               "FullMainTab",
               "FullPavTab",
               {"FulNormView", "FulPavView", "FullPavPView"},
               {"FulNormScroll", "FulPavScroll", "FullPavPScroll"},
               {13, 13, 10},
               kTopRow,
               static_cast<int>(std::size(kTopRow)),
               nullptr,
               0,
               nullptr,
               true,
               {-10, -10, -50, -50}});
}

// The members of this class are destroyed before those of the base, so without the explicit reset
// the inherited tab's views would outlive source_.
KxFullDialog::~KxFullDialog() {
  if (IsAlive()) DestroyWindow();
  mainTab_.reset();  // its views read the reader's own source
}

// The book is set first because DoModal returns only when the window has closed.
int KxFullDialog::ShowBook(int book) {
  SetBook(book);
  return Dialog::DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP);
}

void KxFullDialog::TakeState(KxTabView& view, KxTabView& from) { view.CopySettingsFrom(from); }
