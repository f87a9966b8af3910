// The text view's gallery run headless as `tavelon --gallery view` runs it,
// in Persian, Arabic and English at both screen sizes: the pictures go to
// the build tree's screens/; the sheet's frame, the book's text with its
// bookmark, highlight and selection, and the help beside it are checked
// by their colours.
#include "galleryrun.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"

namespace {

using gallerytest::At;
using gallerytest::Shot;
using platform::COLORREF;

// Pixels of `colour` in a place of the sheet (window coordinates).
int Count(const platform::RECT& place, int sx, int sy, COLORREF colour) {
  int n = 0;
  for (int y = place.top; y < place.bottom; ++y)
    for (int x = place.left; x < place.right; ++x) n += At(sx + x, sy + y) == colour;
  return n;
}

}  // namespace

TEST(ViewGallery, TheBookWithItsMarksAndTheHelpInEveryLanguage) {
  const skins::Table* table = skins::FindTable("view_gallery");
  ASSERT_NE(table, nullptr);
  for (const Shot& run :
       {Shot{"fa", "1024x768", nullptr}, Shot{"ar", "1024x768", nullptr}, Shot{"en", "1024x768", nullptr},
        Shot{"fa", "1280x1024", nullptr}, Shot{"en", "1280x1024", nullptr}}) {
    gallerytest::Shoot("view", run, "book");
    const int language = std::string(run.language) == "fa" ? 0 : std::string(run.language) == "ar" ? 1 : 2;
    skins::Skin skin(*table, foundation::kAllLanguages[language], skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    ASSERT_TRUE(skin.IsLoaded());
    const platform::SIZE screen = platform::Screen::Get().Size();
    const platform::RECT window = skin.Place("window");
    const int sx = (screen.cx - window.Width()) / 2, sy = (screen.cy - window.Height()) / 2;
    const std::string where = std::string(run.language) + " " + run.size;
    EXPECT_EQ(At(sx, sy), COLORREF(skins::kOlive)) << where << ": the sheet's frame";
    const platform::RECT book = skin.Place("book"), help = skin.Place("help");
    EXPECT_EQ(help.left < book.left, language != 2) << where << ": the help on the reading side's end";
    // The book's page: its text, the highlight, the selection, the bookmark.
    EXPECT_GT(Count(book, sx, sy, skin.Color("text", foundation::kBlack)), 500) << where;
    EXPECT_GT(Count(book, sx, sy, skin.Color("highlight", foundation::kBlack)), 200) << where;
    EXPECT_GT(Count(book, sx, sy, skin.Color("selection", foundation::kBlack)), 2000) << where;
    EXPECT_GT(Count(book, sx, sy, skins::kCaptionGreen), 10) << where << ": the bookmark's dot";
    // The help's text and links.
    EXPECT_GT(Count(help, sx, sy, skin.Color("text", foundation::kBlack)), 300) << where;
    EXPECT_GT(Count(help, sx, sy, skin.Color("bar", foundation::kBlack)), 50) << where << ": links";
  }
}

// The transition's picture: the first page pushed half way out, the next
// coming in, text in both halves of the book's place.
TEST(ViewGallery, TheTransitionPictureShowsBothPagesHalfWay) {
  const skins::Table* table = skins::FindTable("view_gallery");
  ASSERT_NE(table, nullptr);
  for (const Shot& run : {Shot{"fa", "1024x768", nullptr}, Shot{"en", "1280x1024", nullptr}}) {
    gallerytest::Shoot("transition", run, "halfway");
    const foundation::Language language = *foundation::LanguageFromCode(run.language);
    skins::Skin skin(*table, language, skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR));
    const platform::SIZE screen = platform::Screen::Get().Size();
    const platform::RECT window = skin.Place("window");
    const int sx = (screen.cx - window.Width()) / 2, sy = (screen.cy - window.Height()) / 2;
    platform::RECT book = skin.Place("book");
    const int middle = (book.left + book.right) / 2;
    platform::RECT left = book, right = book;
    left.right = middle;
    right.left = middle;
    const COLORREF text = skin.Color("text", foundation::kBlack);
    EXPECT_GT(Count(left, sx, sy, text), 200) << run.language;
    EXPECT_GT(Count(right, sx, sy, text), 200) << run.language;
  }
}
