// The notepad's options dialog over the page: what it starts with from the
// profile (out-of-range values taken as the defaults), the colours the
// notepad hands it, and what OK, Enter, Esc and Cancel leave on the page.
#include <functional>

#include "controls/kxtabkeypad.h"
#include "notepadpagefixture.h"
#include "pages/notepad/kxnoteoptiondlg.h"
#include "toolkit/kxtabstatic.h"

namespace notepad::test {
namespace {

using platform::AppProfile;
using platform::InjectKeyPress;

KxNoteOptionDlg* OpenOptions() {
  for (platform::Window* w = platform::GetFocus(); w; w = w->GetParent())
    if (auto* d = dynamic_cast<KxNoteOptionDlg*>(w)) return d;
  return nullptr;
}

using NoteOptionsTest = NotepadPageTest;

// Stored values outside their keys (a damaged or foreign profile) give
// the defaults: font 72 (the second key), blue text on cream (index 2).
TEST_F(NoteOptionsTest, ProfileValuesOutsideTheirKeysGiveTheDefaults) {
  const struct { long long font, text, back; } stored[] = {{0xFFFF, 9, -1}, {70, 6, 100}, {77, -3, 6}};
  for (const auto& s : stored) {
    SCOPED_TRACE(s.font);
    AppProfile().WriteInt("NoteOptionDialog", "Font", s.font);
    AppProfile().WriteInt("NoteOptionDialog", "Text Color", s.text);
    AppProfile().WriteInt("NoteOptionDialog", "BG Color", s.back);
    MakeMain(foundation::Language::English);
    Run({[] {
      // The page made and let go of one dialog: the profile holds its defaults.
      EXPECT_EQ(AppProfile().GetInt("NoteOptionDialog", "Font", 0), 72);
      EXPECT_EQ(AppProfile().GetInt("NoteOptionDialog", "Text Color", 0), 2);
      EXPECT_EQ(AppProfile().GetInt("NoteOptionDialog", "BG Color", 0), 2);
    }});
    main.reset();
  }
}

// The dialog starts on the notepad's choices; colours it does not know
// leave their pads; OK and Enter hand the choices to the editor, Esc and
// Cancel leave the page as it was.
TEST_F(NoteOptionsTest, TheDialogShowsAndReturnsTheNotepadsChoices) {
  MakeMain(foundation::Language::Persian);
  bool wrap = false;
  Script script = OpenNotepad();
  script.insert(script.end(), {[this] {
                                 EXPECT_EQ(Page()->Font(), 72);
                                 EXPECT_EQ(Page()->TextColor(), KxColor(0, 20, 183));
                                 EXPECT_EQ(Page()->BackColor(), KxColor(255, 252, 226));
                                 Ctrl('T');
                               },
                               [&] {
                                 KxNoteOptionDlg* d = OpenOptions();
                                 ASSERT_NE(d, nullptr) << "Ctrl+T opens the options";
                                 EXPECT_EQ(d->FontPad()->GetFirstDownKey(false), 1);
                                 EXPECT_EQ(d->TextPad()->GetFirstDownKey(false), 2);
                                 EXPECT_EQ(d->BackPad()->GetFirstDownKey(false), 2);
                                 EXPECT_EQ(d->IsWordWrap(), Page()->Editor()->GetWordWrap());
                                 wrap = Page()->Editor()->GetWordWrap();
                                 // Yellow text on navy: keys 1 and 4; the sample shows them.
                                 d->SetColors(KxColor(255, 255, 0), KxColor(0, 0, 128));
                                 EXPECT_EQ(d->TextPad()->GetFirstDownKey(false), 1);
                                 EXPECT_EQ(d->BackPad()->GetFirstDownKey(false), 4);
                                 EXPECT_EQ(d->Preview()->TextColor(), KxColor(255, 255, 0));
                                 EXPECT_EQ(d->Preview()->Background(), KxColor(0, 0, 128));
                                 // Black and white sit at the same keys in both pads.
                                 d->SetColors(KxColor(0, 0, 0), KxColor(255, 255, 255));
                                 EXPECT_EQ(d->TextPad()->GetFirstDownKey(false), 5);
                                 EXPECT_EQ(d->BackPad()->GetFirstDownKey(false), 0);
                                 // A colour of neither table leaves its pad.
                                 d->SetColors(KxColor(1, 2, 3), KxColor(255, 252, 226));
                                 EXPECT_EQ(d->TextPad()->GetFirstDownKey(false), 5);
                                 EXPECT_EQ(d->BackPad()->GetFirstDownKey(false), 2);
                                 d->SetFont(99);  // not one of the six: the pad stays
                                 EXPECT_EQ(d->FontPad()->GetFirstDownKey(false), 1);
                                 d->SetFont(75);
                                 d->SetWordWrap(!wrap);
                                 InjectKeyPress(platform::VK_ESCAPE);
                               },
                               [&] {
                                 EXPECT_EQ(OpenOptions(), nullptr);
                                 EXPECT_EQ(Page()->Font(), 72) << "Esc applies nothing";
                                 EXPECT_EQ(Page()->TextColor(), KxColor(0, 20, 183));
                                 EXPECT_EQ(Page()->Editor()->GetWordWrap(), wrap);
                                 Ctrl('T');
                               },
                               [] {
                                 KxNoteOptionDlg* d = OpenOptions();
                                 ASSERT_NE(d, nullptr);
                                 d->SetColors(KxColor(111, 0, 106), KxColor(210, 239, 239));
                                 d->SetFont(74);
                                 d->SetWordWrap(false);
                                 InjectKeyPress(platform::VK_RETURN);
                               },
                               [this] {
                                 EXPECT_EQ(OpenOptions(), nullptr);
                                 EXPECT_EQ(Page()->Font(), 74);
                                 EXPECT_EQ(Page()->Editor()->GetFont(), 74);
                                 EXPECT_EQ(Page()->TextColor(), KxColor(111, 0, 106));
                                 EXPECT_EQ(Page()->BackColor(), KxColor(210, 239, 239));
                                 KxColor text, back;
                                 Page()->Editor()->GetColors(text, back);
                                 EXPECT_EQ(text, KxColor(111, 0, 106));
                                 EXPECT_EQ(back, KxColor(210, 239, 239));
                                 EXPECT_FALSE(Page()->Editor()->GetWordWrap());
                                 EXPECT_EQ(AppProfile().GetInt("NoteOptionDialog", "Font", 0), 74);
                                 EXPECT_EQ(AppProfile().GetInt("NoteOptionDialog", "Text Color", 0), 4);
                                 EXPECT_EQ(AppProfile().GetInt("NoteOptionDialog", "BG Color", 0), 1);
                                 Ctrl('T');
                               },
                               [] {
                                 KxNoteOptionDlg* d = OpenOptions();
                                 ASSERT_NE(d, nullptr);
                                 EXPECT_EQ(d->FontPad()->GetFirstDownKey(false), 3);
                                 EXPECT_FALSE(d->IsWordWrap());
                                 d->SetWordWrap(true);
                                 InjectKeyPress(platform::VK_RETURN);
                               },
                               [this] {
                                 EXPECT_TRUE(Page()->Editor()->GetWordWrap());
                                 Ctrl('T');
                               },
                               [] {
                                 // A click on the red key of the text colours, where the Persian
                                 // dialog shows it.
                                 KxNoteOptionDlg* d = OpenOptions();
                                 ASSERT_NE(d, nullptr);
                                 KxTabKeyPad* pad = d->TextPad();
                                 ASSERT_NE(pad->GetWindow(), nullptr);
                                 const platform::RECT r = pad->PadKeys().keys.at(3);
                                 platform::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                                 pad->GetWindow()->ClientToScreen(p);
                                 platform::Clock::Advance(1000);
                                 platform::InjectClick(p);
                               },
                               [] {
                                 KxNoteOptionDlg* d = OpenOptions();
                                 ASSERT_NE(d, nullptr);
                                 EXPECT_EQ(d->TextPad()->GetFirstDownKey(false), 3);
                                 EXPECT_EQ(d->Preview()->TextColor(), KxColor(255, 0, 0))
                                     << "the sample shows the choice at once";
                                 InjectKeyPress(platform::VK_RETURN);
                               },
                               [this] { EXPECT_EQ(Page()->TextColor(), KxColor(255, 0, 0)); }});
  Run(script);
}

// Each option is in the profile, where the notepad reads it at its next
// start, as soon as OK has taken it (and word wrap as soon as Ctrl+W
// turned it): a run killed afterwards starts with it.
TEST_F(NoteOptionsTest, EachOptionIsInTheProfileOnceOkTookIt) {
  const struct Case {
    const char* what;
    std::function<void(KxNoteOptionDlg&)> choose;  // null: Ctrl+W instead of the dialog
    const char* key;
    int stored;
  } cases[] = {
      {"a font", [](KxNoteOptionDlg& d) { d.SetFont(75); }, "Font", 75},
      {"a text colour", [](KxNoteOptionDlg& d) { d.SetColors(KxColor(255, 0, 0), KxColor(255, 252, 226)); }, "FGColor",
       static_cast<int>(KxColor(255, 0, 0).Value())},
      {"a background", [](KxNoteOptionDlg& d) { d.SetColors(KxColor(0, 20, 183), KxColor(0, 0, 128)); }, "BGColor",
       static_cast<int>(KxColor(0, 0, 128).Value())},
      {"word wrap off", [](KxNoteOptionDlg& d) { d.SetWordWrap(false); }, "WordWrap", 0},
      {"word wrap on again by Ctrl+W", nullptr, "WordWrap", 1},
  };
  MakeMain(foundation::Language::Persian);
  Script script = OpenNotepad();
  for (const Case& c : cases) {
    if (c.choose)
      script.insert(script.end(), {[] { Ctrl('T'); },
                                   [&c] {
                                     KxNoteOptionDlg* d = OpenOptions();
                                     ASSERT_NE(d, nullptr);
                                     c.choose(*d);
                                     InjectKeyPress(platform::VK_RETURN);
                                   }});
    else
      script.push_back([] { Ctrl('W'); });
    script.push_back([&c] {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(OpenOptions(), nullptr);
      EXPECT_EQ(AppProfile().GetInt("EditorNot", c.key, -1), c.stored);
    });
  }
  Run(script);
}

}  // namespace
}  // namespace notepad::test
