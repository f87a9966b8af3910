// The highlight picker as a reader meets it: a word selected in the book
// view, Ctrl+H, a category chosen or added with a colour from the colour
// dialog, over category and address files the test writes byte by byte and
// reads back with a reader of its own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "readingfixture.h"

#include "convert/kxconvrt.h"
#include "markdialogs.h"
#include "platform/colordialog.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "foundation/fontsample.h"
#include "shell/kxtvllang.h"
#include "shell/markdialogs/kxhighlightdlg.h"
#include "support/drawnglyphs.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "view/kxhilit.h"
#include "view/kxtabview.h"

namespace pages::test {
namespace {

using namespace platform;

struct Category {
  COLORREF colour;
  std::string title;
  std::int32_t id;
  bool operator==(const Category&) const = default;
};
struct Address {
  int marked;
  std::int32_t hilit;
  std::int16_t book, section, page;
  bool operator==(const Address&) const = default;
};

void Put(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t Get(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
  return v;
}

std::string PackCategories(const std::vector<Category>& list) {
  std::string out;
  for (const Category& c : list) {
    Put(out, c.colour, 4);
    std::string title = c.title;
    title.resize(35, '\0');
    out += title;
    Put(out, static_cast<std::uint32_t>(c.id), 4);
  }
  return out;
}
std::vector<Category> UnpackCategories(const std::string& in) {
  std::vector<Category> out;
  for (std::size_t at = 0; at + 43 <= in.size(); at += 43)
    out.push_back({Get(in, at, 4), std::string(in.data() + at + 4, ::strnlen(in.data() + at + 4, 35)),
                   static_cast<std::int32_t>(Get(in, at + 39, 4))});
  return out;
}
std::string PackAddresses(const std::vector<Address>& list) {
  std::string out(1, '\1');
  for (const Address& a : list) {
    Put(out, static_cast<std::uint32_t>(a.marked), 1);
    Put(out, static_cast<std::uint32_t>(a.hilit), 4);
    Put(out, static_cast<std::uint16_t>(a.book), 2);
    Put(out, static_cast<std::uint16_t>(a.section), 2);
    Put(out, static_cast<std::uint16_t>(a.page), 2);
  }
  return out;
}
std::vector<Address> UnpackAddresses(const std::string& in) {
  std::vector<Address> out;
  for (std::size_t at = 1; at + 11 <= in.size(); at += 11)
    out.push_back({static_cast<int>(Get(in, at, 1)), static_cast<std::int32_t>(Get(in, at + 1, 4)),
                   static_cast<std::int16_t>(Get(in, at + 5, 2)), static_cast<std::int16_t>(Get(in, at + 7, 2)),
                   static_cast<std::int16_t>(Get(in, at + 9, 2))});
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two categories in title order, the first in a basic colour of the colour
// dialog, each with its address file. Their titles are stored as a title
// typed into the dialog's edits is stored.
std::vector<Category> MakeCategories() {
  KxConverter& convert = KxConverter::Program();
  std::vector<Category> list = {{ColorDialog::BasicColor(2), convert.Convert("\xa8\xc7", 76, 0, 0, 0), 1},
                                {ColorDialog::BasicColor(30), convert.Convert("\xe3\xe4", 76, 0, 0, 0), 2}};
  if (static_cast<unsigned char>(list[1].title[0]) < static_cast<unsigned char>(list[0].title[0]))
    std::swap(list[0].title, list[1].title);
  return list;
}
// What the edits hold for a stored title: display glyphs, in the order the
// edit keeps them.
std::string Typed(const std::string& title) {
  std::string shown = KxConverter::Program().Convert(title, 52, 0, 0, 0);
  return {shown.rbegin(), shown.rend()};
}
const std::vector<Address> kFirstAddresses = {{1, 7, 3, 0, 4}};
const std::vector<Address> kSecondAddresses = {{1, 9, 2, 0, 1}, {0, 11, 6, 0, 0}};

class HighlightDialogTest : public ReadingTest {
 protected:
  void SetUp() override {
    ReadingTest::SetUp();
    kCategories = MakeCategories();
    std::filesystem::create_directories(research());
    std::ofstream(File("HilitDat.cdf"), std::ios::binary) << PackCategories(kCategories);
    std::ofstream(File("HlA00001.cdf"), std::ios::binary) << PackAddresses(kFirstAddresses);
    std::ofstream(File("HlA00002.cdf"), std::ios::binary) << PackAddresses(kSecondAddresses);
    AppProfile().WriteInt("ColorTitleParag", "IDCount", 2);
    KxHighlightDlg::ResetRemembered();
    InstallMarkDialogs();
  }
  void TearDown() override {
    RemoveMarkDialogs();
    KxHighlightDlg::ResetRemembered();
    ReadingTest::TearDown();
  }
  std::string File(const char* name) const { return research() + "/" + name; }
  std::vector<Category> kCategories;
  std::string AllFiles() const {
    return ReadAll(File("HilitDat.cdf")) + "|" + ReadAll(File("HlA00001.cdf")) + "|" + ReadAll(File("HlA00002.cdf"));
  }
  static KxHighlightDlg* Dialog() { return KxHighlightDlg::Running(); }
  // A research folder of a reader who never highlighted.
  void WithoutCategories() {
    std::filesystem::remove_all(research());
    std::filesystem::create_directories(research());
    AppProfile().WriteInt("ColorTitleParag", "IDCount", 0);
  }
  // A click on the dialog's button `place` (its place in the skin table).
  static void ClickButton(const char* place) { ClickPlace(Dialog(), "highlight_dialog", place); }
  // The colour of the list's chosen row.
  static COLORREF ListPaletteColour(bool focused) { return focused ? RGB(88, 128, 152) : RGB(163, 181, 189); }
  // A word selected in the book view, then Ctrl+H.
  void Pick() {
    KxTabView* view = Page()->ActiveView();
    if (view->GetWindow()) view->GetWindow()->SetFocus();
    view->SelectCaretWord();
    Press('H', true);
  }
  void Manage() {
    KxTabView* view = Page()->ActiveView();
    if (view->GetWindow()) view->GetWindow()->SetFocus();
    Press('H', false, false, true);
  }
  static POINT InManager(const RECT& r) {
    return InCentred(KxHighlightDlg::kManagerWidth, KxHighlightDlg::kManagerHeight, (r.left + r.right) / 2,
                     (r.top + r.bottom) / 2);
  }
  static void FocusOn(KxTabItem* item) {
    if (item && item->GetWindow()) item->GetWindow()->SetFocus();
  }
  static POINT InColourDialog(const RECT& r) {
    return InCentred(ColorDialog::kWidth, ColorDialog::kHeight, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The steps that add a category titled `title` (as the edit takes it) in
  // the colour of the colour dialog's cell `cell`, with the picker open.
  static std::vector<std::function<void()>> AddCategory(const std::string& title, int cell) {
    return {[title] {
              Dialog()->TitleEdit()->SetText(title.c_str());
              Press('C', true);
            },
            [cell] { InjectClick(InColourDialog(ColorDialog::CellRect(cell))); },
            [] { InjectClick(InColourDialog(ColorDialog::OkRect())); }, [] { Press('A', true); }};
  }
};

TEST_F(HighlightDialogTest, CancelChangesNothingAndOkFilesTheSelectionUnderTheChosenCategory) {
  const std::string before = AllFiles();
  MakeMain(foundation::Language::Persian);
  int page = 0, section = 0;
  auto script = IntoBook(5, page, section, [this] { Pick(); });
  script.insert(script.end(), {
                                  [&] {
                                    ASSERT_NE(Dialog(), nullptr);
                                    EXPECT_EQ(Dialog()->CategoryRows().GetParagCount(), 2);
                                    Press(VK_ESCAPE);
                                  },
                                  [&] {
                                    EXPECT_EQ(Dialog(), nullptr);
                                    EXPECT_EQ(AllFiles(), before);
                                    Pick();
                                  },
                                  [&] {
                                    ASSERT_NE(Dialog(), nullptr);
                                    EXPECT_TRUE(Dialog()->CategoryView()->HasFocus());
                                    EXPECT_FALSE(Dialog()->TitleEdit()->HasFocus());
                                    Press(VK_DOWN);
                                  },
                                  [&] { Press(VK_RETURN); },
                                  [&] {
                                    EXPECT_EQ(Dialog(), nullptr);
                                    EXPECT_EQ(ReadAll(File("HilitDat.cdf")), PackCategories(kCategories));
                                    EXPECT_EQ(ReadAll(File("HlA00001.cdf")), PackAddresses(kFirstAddresses));
                                    const std::vector<Address> got = UnpackAddresses(ReadAll(File("HlA00002.cdf")));
                                    ASSERT_EQ(got.size(), 3u);
                                    EXPECT_EQ((std::vector<Address>{got[0], got[1]}), kSecondAddresses);
                                    EXPECT_EQ(got[2].marked, 1);
                                    EXPECT_EQ(got[2].book, 5);
                                    EXPECT_EQ(got[2].section, section);
                                    EXPECT_EQ(got[2].page, page - 1);
                                    EXPECT_GT(got[2].hilit, 0);
                                    // The picker remembers the category it closed on.
                                    EXPECT_EQ(KxHighlightDlg::CategoryRow(), 1);
                                  },
                              });
  Run(script);
}

TEST_F(HighlightDialogTest, AColourAnotherCategoryHasIsRefusedAndANewOneAdded) {
  MakeMain(foundation::Language::English);
  const std::string title = "x";
  std::vector<std::function<void()>> script = {
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] { Pick(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(KxHighlightDlg::NewColour(), KxHighlightDlg::kFirstColour);
        Dialog()->TitleEdit()->SetText(title.c_str());
        Press('C', true);
      },
      [&] { InjectClick(InColourDialog(ColorDialog::CellRect(2))); },
      [&] { Press(VK_RETURN); },
      [&] {
        EXPECT_EQ(static_cast<COLORREF>(KxHighlightDlg::NewColour()), ColorDialog::BasicColor(2));
        Press('A', true);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);  // the colour is the first category's
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(UnpackCategories(ReadAll(File("HilitDat.cdf"))), kCategories);
        // An empty title is refused too.
        Dialog()->TitleEdit()->SetText("");
        Press('A', true);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_ESCAPE);
      },
  };
  const auto add = AddCategory(title, 12);
  script.insert(script.end(), add.begin(), add.end());
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    // In title order.
    std::vector<Category> expected = kCategories;
    expected.push_back({ColorDialog::BasicColor(12), KxConverter::Program().Convert(title, 76, 0, 0, 0), 3});
    std::sort(expected.begin(), expected.end(), [](const Category& a, const Category& b) {
      return static_cast<unsigned char>(a.title[0]) < static_cast<unsigned char>(b.title[0]);
    });
    EXPECT_EQ(UnpackCategories(ReadAll(File("HilitDat.cdf"))), expected);
    EXPECT_EQ(Dialog()->CategoryRows().GetParagCount(), 3);
    Press(VK_ESCAPE);
  });
  Run(script);
}

// The categories show from the first while they fit: when the picker opens
// again on the category picked last (the second), and after an add that
// lands last.
TEST_F(HighlightDialogTest, TheCategoriesShowEveryRowAfterAPickAndAfterAnAdd) {
  MakeMain(foundation::Language::English);
  // Sorts after the second title, which it begins with.
  const std::string title = Typed(kCategories[1].title + kCategories[0].title);
  std::vector<std::function<void()>> script = {
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] { Pick(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        Press(VK_DOWN);
      },
      [&] { Press(VK_RETURN); },
      [&] {
        ASSERT_EQ(Dialog(), nullptr);
        ASSERT_EQ(KxHighlightDlg::CategoryRow(), 1);
        Pick();
      },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->CategoryView()->GetCaretParagNo(), 1);
        EXPECT_EQ(ShownRows(Dialog()->CategoryView()), (std::pair<std::int32_t, std::int32_t>{0, 1}));
      },
  };
  const auto add = AddCategory(title, 12);
  script.insert(script.end(), add.begin(), add.end());
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    ASSERT_EQ(Dialog()->CategoryRows().GetParagCount(), 3);
    EXPECT_EQ(Dialog()->CategoryView()->GetCaretParagNo(), 2);
    EXPECT_EQ(ShownRows(Dialog()->CategoryView()), (std::pair<std::int32_t, std::int32_t>{0, 2}));
    Press(VK_ESCAPE);
  });
  Run(script);
}

// With no category yet the picker opens with the keys in its title edit,
// where the first one is named; with categories, in their list, where
// Enter picks one.
TEST_F(HighlightDialogTest, ThePickerGivesTheKeysToTheTitleUntilACategoryExists) {
  for (const bool none : {true, false}) {
    SCOPED_TRACE(none ? "no category" : "two categories");
    if (none) {
      std::filesystem::remove(File("HilitDat.cdf"));
      AppProfile().WriteInt("ColorTitleParag", "IDCount", 0);
    } else {
      std::ofstream(File("HilitDat.cdf"), std::ios::binary | std::ios::trunc) << PackCategories(kCategories);
      AppProfile().WriteInt("ColorTitleParag", "IDCount", 2);
    }
    MakeMain(foundation::Language::Persian);
    Run({
        [&] { Press('L'); },
        [&] { Pick(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          ASSERT_EQ(Dialog()->CategoryRows().GetParagCount(), none ? 0 : 2);
          EXPECT_EQ(Dialog()->TitleEdit()->HasFocus(), none);
          EXPECT_EQ(Dialog()->CategoryView()->HasFocus(), !none);
          if (none) Write("highlight-picker-first");
          Press(VK_ESCAPE);
        },
        [&] { EXPECT_EQ(Dialog(), nullptr); },
    });
    main.reset();
  }
}

// A reader's first highlight, in a research folder without a category: a
// word selected, Ctrl+H, a title typed into the empty picker. Enter, OK
// and the add button followed by Enter each make the title in the first
// colour and paint the selection with it, and the add button's new row is
// on the screen at once, chosen; in every interface language.
TEST_F(HighlightDialogTest, TheFirstTitleTypedIsMadeAndPaintsTheSelection) {
  enum class Way { Enter, Ok, AddThenEnter };
  const struct {
    const char* name;
    Way way;
  } ways[] = {{"Enter", Way::Enter}, {"OK", Way::Ok}, {"add, then Enter", Way::AddThenEnter}};
  // The chosen row's colour while the list has the keys.
  const Pixel chosen = ToPixel(ListPaletteColour(true));
  for (const foundation::Language language : foundation::kAllLanguages)
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(foundation::LanguageCode(language)) + ", " + w.name);
      WithoutCategories();
      KxHighlightDlg::ResetRemembered();
      MakeMain(language);
      int page = 0, section = 0;
      std::string title;
      auto script = IntoBook(5, page, section, [this] { Pick(); });
      script.insert(script.end(),
                    {
                        [&] {
                          ASSERT_NE(Dialog(), nullptr);
                          ASSERT_TRUE(Dialog()->TitleEdit()->HasFocus());
                          Press('N');
                        },
                        [&] { Press('H'); },
                        [&] { Press('K'); },
                        [&] {
                          title = KxConverter::Program().Convert(Dialog()->TitleEdit()->GetText(), 76, 0, 0, 0);
                          ASSERT_FALSE(title.empty());
                          if (w.way == Way::Enter) Press(VK_RETURN);
                          if (w.way == Way::Ok) ClickButton("picker.ok");
                          if (w.way == Way::AddThenEnter) ClickButton("picker.add");
                        },
                        [&] {
                          EXPECT_EQ(OpenBox(), nullptr) << OpenBox()->CurrentText();
                          if (w.way != Way::AddThenEnter) return;
                          ASSERT_NE(Dialog(), nullptr);
                          EXPECT_EQ(Dialog()->CategoryRows().GetParagCount(), 1);
                          EXPECT_TRUE(Dialog()->CategoryView()->HasFocus());
                          EXPECT_GT(PixelsOf(ScreenRect(Dialog()->CategoryView()->GetWindow()), chosen), 200)
                              << "the new title's row is not on the screen";
                          Press(VK_RETURN);
                        },
                        [&] {
                          EXPECT_EQ(OpenBox(), nullptr) << OpenBox()->CurrentText();
                          EXPECT_EQ(Dialog(), nullptr);
                          EXPECT_EQ(
                              UnpackCategories(ReadAll(File("HilitDat.cdf"))),
                              (std::vector<Category>{{static_cast<COLORREF>(KxHighlightDlg::kFirstColour), title, 1}}));
                          const std::vector<Address> filed = UnpackAddresses(ReadAll(File("HlA00001.cdf")));
                          ASSERT_EQ(filed.size(), 1u);
                          EXPECT_EQ(filed[0].book, 5);
                          EXPECT_EQ(filed[0].section, section);
                          EXPECT_EQ(filed[0].page, page - 1);
                          EXPECT_GT(filed[0].hilit, 0);
                          // The selection is painted with the new title's colour.
                          const auto& hilits = Page()->ActiveView()->View()->Data().Hilits();
                          EXPECT_TRUE(std::any_of(hilits.begin(), hilits.end(), [&](const auto& h) {
                            return h.id == filed[0].hilit && h.colour == KxHighlightDlg::kFirstColour;
                          }));
                        },
                    });
      Run(script);
      main.reset();
    }
}

// A title says it exists only when it does: typed again, the title picks
// its category; a new title in a colour another has is refused for the
// colour; the add button on a title that exists says the title is taken;
// OK with nothing typed and no category asks for a title, and stays.
TEST_F(HighlightDialogTest, ATitleIsRefusedOnlyForWhatIsTakenAndOkWithoutOneAsksForIt) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    WithoutCategories();
    KxHighlightDlg::ResetRemembered();
    std::string first;
    auto text = [&](int entry) { return KxTvlLang::Program().Text(entry); };
    std::vector<std::function<void()>> script = {
        [&] { Press('L'); },
        [&] { Page()->OnSelectBook(1, 5); },
        [&] { Pick(); },
        [&] { ClickButton("picker.ok"); },
        [&] {
          ASSERT_NE(OpenBox(), nullptr);
          EXPECT_EQ(OpenBox()->CurrentText(), text(145));
          Press(VK_ESCAPE);
        },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          EXPECT_EQ(ReadAll(File("HilitDat.cdf")), "");
          Press('N');
        },
        [&] { Press(VK_RETURN); },
        [&] {
          ASSERT_EQ(Dialog(), nullptr);
          first = UnpackCategories(ReadAll(File("HilitDat.cdf"))).at(0).title;
          Pick();
        },
        // The same title again (typed into the title edit, the list having
        // the keys now) picks its category: no word of its being taken, and
        // a second address in its file.
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          EXPECT_TRUE(Dialog()->CategoryView()->HasFocus());
          FocusOn(Dialog()->TitleEdit());
          Press('N');
        },
        [&] { Press(VK_RETURN); },
        [&] {
          EXPECT_EQ(OpenBox(), nullptr);
          EXPECT_EQ(Dialog(), nullptr);
          EXPECT_EQ(UnpackAddresses(ReadAll(File("HlA00001.cdf"))).size(), 2u);
          Pick();
        },
    };
    // A new title in the colour the first one has: the colour is refused.
    script.push_back([] { FocusOn(Dialog()->TitleEdit()); });
    for (const char c : {'H', 'K'}) script.push_back([c] { Press(c); });
    script.push_back([&] { Press(VK_RETURN); });
    script.push_back([&] {
      ASSERT_NE(OpenBox(), nullptr);
      EXPECT_EQ(OpenBox()->CurrentText(), text(340));
      ExpectWhole(*OpenBox());
      Write("highlight-colour-taken-" + tag);
      Press(VK_ESCAPE);
    });
    // The add button on the first title: the title is taken.
    script.push_back([&] { Dialog()->TitleEdit()->SetText(Typed(first).c_str()); });
    script.push_back([&] { ClickButton("picker.add"); });
    script.push_back([&] {
      ASSERT_NE(OpenBox(), nullptr);
      EXPECT_EQ(OpenBox()->CurrentText(), text(144));
      Write("highlight-title-taken-" + tag);
      Press(VK_ESCAPE);
    });
    script.push_back([&] {
      ASSERT_NE(Dialog(), nullptr);
      EXPECT_EQ(UnpackCategories(ReadAll(File("HilitDat.cdf"))).size(), 1u);
      Press(VK_ESCAPE);
    });
    Run(script);
  });
}

TEST_F(HighlightDialogTest, TheManagerOpenedAndClosedLeavesEveryFileAsItWas) {
  const std::string before = AllFiles();
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] { Manage(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->CategoryRows().GetParagCount(), 2);
        EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 1);
        EXPECT_TRUE(Dialog()->CategoryView()->HasFocus());
        EXPECT_FALSE(Dialog()->TitleEdit()->HasFocus());
        EXPECT_FALSE(Dialog()->AddressView()->HasFocus());
        Press(VK_DOWN);
      },
      [&] {
        EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 2);
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(AllFiles(), before);
        // It reopens on the category it closed on.
        EXPECT_EQ(KxHighlightDlg::CategoryRow(), 1);
      },
  });
}

TEST_F(HighlightDialogTest, PurgesOfAnAddressAndOfACategory) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] { Manage(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        Press(VK_DOWN);  // the second category, two addresses
      },
      [&] {
        FocusOn(Dialog()->AddressView());
        Press(VK_DELETE, true);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_RETURN);  // Yes
      },
      [&] {
        EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 1);
        // The first category with its file, after the question.
        FocusOn(Dialog()->CategoryView());
        Press(VK_UP);
      },
      [&] { Press(VK_DELETE); },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(Dialog()->CategoryRows().GetParagCount(), 1);
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(UnpackCategories(ReadAll(File("HilitDat.cdf"))), (std::vector<Category>{kCategories[1]}));
        EXPECT_FALSE(std::filesystem::exists(File("HlA00001.cdf")));
        EXPECT_EQ(UnpackAddresses(ReadAll(File("HlA00002.cdf"))), (std::vector<Address>{kSecondAddresses[1]}));
      },
  });
}

// Renaming the first category to the second's title is refused while its
// colour differs; with the second's colour too, the two merge.
TEST_F(HighlightDialogTest, RenameRefusesAnotherTitleInAnotherColourAndMergesInTheSame) {
  const std::string before = AllFiles();
  MakeMain(foundation::Language::Persian);
  const std::string second = Typed(kCategories[1].title);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] { Manage(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        FocusOn(Dialog()->CategoryView());
        Press(VK_RETURN);
      },
      [&] {
        ASSERT_TRUE(Dialog()->IsRenaming());
        Write("highlight-manager-rename-fa-1024");
        Dialog()->RenameEdit()->SetText("");
        Press(VK_RETURN);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);  // no title
        Press(VK_ESCAPE);
      },
      [&] {
        Dialog()->RenameEdit()->SetText(second.c_str());
        Press(VK_RETURN);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);  // another's title in another colour
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_TRUE(Dialog()->IsRenaming());
        EXPECT_EQ(AllFiles(), before);
        InjectClick(InManager(Dialog()->RenameColourButton()->Rect()));
      },
      [&] { InjectClick(InColourDialog(ColorDialog::CellRect(30))); },
      [&] { InjectClick(InColourDialog(ColorDialog::OkRect(true))); },
      [&] {
        FocusOn(Dialog()->RenameEdit());
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_FALSE(Dialog()->IsRenaming());
        EXPECT_EQ(Dialog()->CategoryRows().GetParagCount(), 1);
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(UnpackCategories(ReadAll(File("HilitDat.cdf"))), (std::vector<Category>{kCategories[1]}));
        EXPECT_FALSE(std::filesystem::exists(File("HlA00001.cdf")));
        std::vector<Address> merged = kSecondAddresses;
        merged.insert(merged.begin() + 1, kFirstAddresses[0]);  // by book
        EXPECT_EQ(UnpackAddresses(ReadAll(File("HlA00002.cdf"))), merged);
      },
  });
}

TEST_F(HighlightDialogTest, NoHighlightedAddressGivesTheMessageAndNoManager) {
  std::ofstream(File("HlA00001.cdf"), std::ios::binary) << PackAddresses({});
  std::ofstream(File("HlA00002.cdf"), std::ios::binary) << PackAddresses({});
  const std::string before = AllFiles();
  MakeMain(foundation::Language::Arabic);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] { Manage(); },
      [&] {
        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_EQ(AllFiles(), before);
      },
  });
}

// The colour dialog the picker opens names its colours and buttons in the
// interface's words and face, each where it is read.
TEST_F(HighlightDialogTest, TheColourDialogSpeaksTheInterfacesLanguage) {
  const struct Case {
    foundation::Language language;
    const char* words[5];  // red, green, blue, OK, Cancel
  } cases[] = {{foundation::Language::Persian, {"قرمز", "سبز", "آبی", "تأیید", "انصراف"}},
               {foundation::Language::Arabic, {"أحمر", "أخضر", "أزرق", "موافق", "إلغاء"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.language));
    KxHighlightDlg::ResetRemembered();
    MakeMain(c.language);
    Run({
        [&] { Press('L'); },
        [&] { Page()->OnSelectBook(1, 5); },
        [&] { Pick(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          Press('C', true);
        },
        [&] {
          Screen::Get().Composite();
          const POINT corner = InColourDialog({0, 0, 0, 0});
          KxFontRecord font;
          toolkit::Services::Get().LoadFont(89, c.language, font);
          // Each word where it belongs, read from the right.
          const auto shown = [&](const char* word, const RECT& place) {
            std::string glyphs = foundation::ScreenGlyphsFromUtf8(word);
            std::reverse(glyphs.begin(), glyphs.end());
            const RECT area{corner.x + place.left, corner.y + place.top, corner.x + place.right,
                            corner.y + place.bottom};
            return testing_support::FindDrawn(glyphs, font, c.language, area).has_value();
          };
          for (int k = 0; k < 3; ++k) EXPECT_TRUE(shown(c.words[k], ColorDialog::NameRect(k, true))) << c.words[k];
          EXPECT_TRUE(shown(c.words[3], ColorDialog::OkRect(true))) << c.words[3];
          EXPECT_TRUE(shown(c.words[4], ColorDialog::CancelRect(true))) << c.words[4];
          Press(VK_ESCAPE);
        },
        [&] { Press(VK_ESCAPE); },
    });
    main.reset();
  }
}

TEST_F(HighlightDialogTest, ScreensInEveryLanguage) {
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    KxHighlightDlg::ResetRemembered();
    Run({
        [&] { Press('L'); },
        [&] { Page()->OnSelectBook(1, 5); },
        [&] { Pick(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          Write("highlight-picker-" + tag);
          Press('C', true);
        },
        [&] {
          Write("colour-dialog-" + tag);
          Press(VK_ESCAPE);
        },
        [&] { Press(VK_ESCAPE); },
        [&] { Manage(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          Write("highlight-manager-" + tag);
          Press(VK_ESCAPE);
        },
    });
  });
}

}  // namespace
}  // namespace pages::test
