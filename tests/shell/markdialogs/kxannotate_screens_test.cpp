// The annotation page's two screens over a worn research folder, written
// under the build's screens/marks for a person to read, in the three
// languages at 1024x768 and 1280x1024, with a check of their colours.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "annotatefixture.h"
#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "platform/colorref.h"
#include "shell/program.h"
#include "view/kxview.h"

namespace shell::test {
namespace {

using namespace platform;

void Write(const std::string& name) {
  const std::string folder = std::string(TAVELON_BUILD_DIR) + "/screens/marks";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(Screen::Get().WritePng(folder + "/" + name + ".png")) << name;
}

// Pixels of `colour` in a window's rectangle on the screen.
int Count(Window* w, COLORREF colour) {
  if (!w) return 0;
  Screen::Get().Composite();
  const RECT r = w->GetWindowRect();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += ToColorRef(Screen::Get().Frame().At(x, y)) == colour;
  return n;
}

// The list: rows in navy on cream, the chosen row white on grey-blue;
// the editor page with a typed text.
TEST_F(AnnotatePage, BothPagesInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    Run({[&] {
           WriteWorn();
           MakePage();
           page->ShowAll();
         },
         [&] {
           ASSERT_TRUE(page->IsAlive());
           Window* list = page->ListView()->View();
           // Three rows not chosen are text on the background.
           EXPECT_GT(Count(list, RGB(0, 20, 183)), 150) << "the rows' text is not navy";
           EXPECT_GT(Count(list, RGB(255, 252, 226)), 2000) << "no cream background";
           EXPECT_GT(Count(list, RGB(255, 255, 255)), 20) << "the chosen row has no white text";
           Write("annotate-list-" + tag);
           Press(VK_ESCAPE);
         },
         [&] { page->AddNew(600, 0, 0); }, [&] { Type("SALAM"); },
         [&] {
           EXPECT_GT(Count(page->CurrentEditor()->GetWindow(), RGB(0, 20, 183)), 20) << "no typed text";
           Write("annotate-editor-" + tag);
           Press(VK_ESCAPE);
         },
         [&] {
           page.reset();
           main->PostMessage(WM_CLOSE, 0, 0);
         }});
  });
}

bool ShownOtherwise(const std::string& text) {
  return KxConverter::Program().Convert(text, 52, 0, 0, 0) != KxConverter::Program().Convert(text, 52, 1, 0, 0);
}

std::string SectionName(KxTavlInfo& provider, int book) {
  const char* name = reinterpret_cast<const char*>(provider.GetSection(book, 0));
  return name ? std::string(name, ::strnlen(name, data::kSectionNameSize)) : std::string();
}

// A book of `language`: one whose short title, or else whose first volume's
// name, the two flags of the display conversion shape otherwise (a final
// yeh, a 4, 5 or 6) when there is one; -1 when the library has none.
int BookShownOtherwise(KxTavlInfo& provider, foundation::Language language) {
  int first = -1;
  for (const bool title : {true, false})
    for (int book = 0; book < data::kBookCount; ++book) {
      if (provider.GetBookLanguage(book) != language) continue;
      if (first < 0) first = book;
      if (ShownOtherwise(title ? std::string(provider.GetBookTitle(book, 0)) : SectionName(provider, book)))
        return book;
    }
  return first;
}

// An Arabic book's annotation beside a Persian book's: each row's title and
// volume in its book's letters, its page in the interface's digits.
TEST_F(AnnotatePage, BooksOfBothLanguagesInEveryLanguageAndSize) {
  InEveryLanguageAndSize([&](foundation::Language language, SIZE, const std::string& tag) {
    KxTavlInfo& provider = *Program::Get().provider;
    const int arabic = BookShownOtherwise(provider, foundation::Language::Arabic);
    const int persian = BookShownOtherwise(provider, foundation::Language::Persian);
    ASSERT_GE(arabic, 0);
    ASSERT_GE(persian, 0);
    Run({[&] {
           Bytes addresses = {0};
           for (const Bytes& r : {annotread::Record(0, 6, 1, arabic, 44, 0), annotread::Record(6, 6, 2, persian, 5, 0)})
             addresses.insert(addresses.end(), r.begin(), r.end());
           WriteBytes(Text(), {'a', 'l', 'p', 'h', 'a', 0, 'b', 'r', 'a', 'v', 'o', 0});
           WriteBytes(Address(), addresses);
           MakePage(static_cast<std::int16_t>(arabic));
           page->ShowAll();
         },
         [&] {
           ASSERT_TRUE(page->IsAlive());
           KxAnnotParag* store = main->Marks().annotations;
           ASSERT_NE(store, nullptr);
           ASSERT_EQ(store->GetCount(), 2);
           for (int row = 0; row < 2; ++row) {
             KxAnotData r;
             ASSERT_EQ(store->GetAt(row, r), 1);
             const int flag = r.book == arabic ? 1 : 0;
             const std::string title(provider.GetBookTitle(r.book, 0));
             std::string number = KxConverter::Program().Convert(
                 std::to_string(r.page + 1), 52, language == foundation::Language::Arabic ? 1 : 0, 0, 0);
             std::reverse(number.begin(), number.end());
             const std::string text = store->GetItemText(row);
             EXPECT_EQ(text.rfind(KxConverter::Program().Convert(title, 52, flag, 0, 0) + "\\j", 0), 0u) << r.book;
             const std::string section = KxConverter::Program().Convert(SectionName(provider, r.book), 52, flag, 0, 0);
             EXPECT_NE(text.find("\\j\\115\\000" + section + "\\j"), std::string::npos) << r.book;
             EXPECT_TRUE(text.ends_with(" " + number)) << r.book;
           }
           EXPECT_GT(Count(page->ListView()->View(), RGB(0, 20, 183)), 100) << "the rows' text is not navy";
           Write("annotate-books-" + tag);
           Press(VK_ESCAPE);
         },
         [&] {
           page.reset();
           main->PostMessage(WM_CLOSE, 0, 0);
         }});
  });
}

}  // namespace
}  // namespace shell::test
