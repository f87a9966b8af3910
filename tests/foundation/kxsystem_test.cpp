/*
 * Checks the code that deals with the system around the program: the stored language, mail and web
 * links, drive labels, the clipboard and window placement. The tests put lambdas into the one
 * Services object to choose what comes in and to see what goes out. That object is shared by the
 * whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/kxplacement.h"
#include "foundation/services.h"
#include "foundation/kxsuperlang.h"
#include "foundation/kxsystem.h"
#include "platform/messageloop.h"
#include "platform/screen.h"

using foundation::Language;

namespace {
class Services : public ::testing::Test {
 protected:
  void SetUp() override { foundation::Services::Reset(); }
  void TearDown() override { foundation::Services::Reset(); }
};

// Adds one letter for each set of texts it is told to load, so filled shows both the order and the
// number of loads.
class TestLang : public KxSuperLang {
 public:
  TestLang() : KxSuperLang("Language") {}
  std::string filled;
  void SetArabicTexts() override { filled += "A"; }
  void SetEnglishTexts() override { filled += "E"; }
  void SetFarsiTexts() override { filled += "F"; }
};
}  // namespace

TEST_F(Services, LanguageLoadsSwitchesAndSaves) {
  {
    TestLang lang;
    EXPECT_EQ(lang.ChosenLanguage(), std::nullopt);
    EXPECT_EQ(lang.GetLanguage(), Language::Persian);
    lang.LoadLanguage(Language::English);
    EXPECT_EQ(lang.filled, "E");
    // Choosing the current language again returns 0 and loads nothing; a real switch returns 1 and
    // loads the new texts.
    EXPECT_EQ(lang.SetLanguage(Language::English), 0);
    EXPECT_EQ(lang.filled, "E");
    EXPECT_EQ(lang.SetLanguage(Language::Persian), 1);
    EXPECT_EQ(lang.filled, "EF");
  }
  // The object is gone by now, so 0, the number of Persian, comes from the profile. The default of
  // -1 would mean that nothing was stored.
  EXPECT_EQ(foundation::Services::Get().getProfileInt("Language", "Name", -1), 0);
  foundation::Services::Get().setProfileInt("Language", "Name", 9);  // out of range: default used
  TestLang again;
  again.LoadLanguage(Language::Arabic);
  EXPECT_EQ(again.GetLanguage(), Language::Arabic);
}

TEST_F(Services, MailAndLinksNeverCarryExtraFieldsOrOddSchemes) {
  std::vector<std::string> opened;
  foundation::Services::Get().openLink = [&](const std::string& l) {
    opened.push_back(l);
    return true;
  };
  // The characters & ? and = are percent-encoded in the subject, so "cc=x" stays part of it and
  // does not start a field of its own.
  EXPECT_TRUE(KxSendMail("info@example.org", "Hi & bye?cc=x"));
  EXPECT_FALSE(KxSendMail("a@b.c; rm -rf ~"));
  EXPECT_FALSE(KxOpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(KxOpenUrl("http://x\n--help"));
  EXPECT_FALSE(KxOpenUrl(std::string(300, 'h').c_str()));
  EXPECT_TRUE(KxOpenUrl("https://example.org/a?b=c"));
  // Just the two accepted links reached openLink; the refused ones were stopped before it.
  EXPECT_EQ(opened, (std::vector<std::string>{"mailto:info@example.org?subject=Hi%20%26%20bye%3Fcc%3Dx",
                                              "https://example.org/a?b=c"}));
}

TEST_F(Services, CdDriveByLabelSkipsFixedDisks) {
  foundation::Services::Get().volumes = [] {
    return std::vector<foundation::VolumeInfo>{{"C:", "Tavelon", foundation::VolumeInfo::Kind::Fixed},
                                               {"E:\\", "Other", foundation::VolumeInfo::Kind::CdRom},
                                               {"F:\\", "Tavelon", foundation::VolumeInfo::Kind::CdRom}};
  };
  // C: has the label too but is a fixed disk, so F: is taken, and its trailing backslash is
  // dropped. The label must match in case, as the next line shows.
  EXPECT_EQ(KxFindCdDrive("Tavelon"), "F:");
  EXPECT_EQ(KxFindCdDrive("tavelon"), "");
  EXPECT_EQ(KxGetWinVersion(), 8);
}

TEST_F(Services, ClipboardModesFilterBytes) {
  foundation::Services::Get().getClipboardText = [] { return std::optional<std::string>("a\x05\r\nb\xc8z"); };
  char* out = nullptr;
  // The text comes back as a new array that the caller frees with delete[]. In Persian mode the
  // control byte 5 is dropped, while the line break and the byte above 127 stay.
  ASSERT_TRUE(KxGetClipboardText(nullptr, &out, 100, foundation::Language::Persian, false));
  EXPECT_STREQ(out, "a\r\nb\xc8z");
  delete[] out;
  // The limit counts text bytes without the closing zero, so three remain here, and Arabic mode
  // keeps the control byte.
  ASSERT_TRUE(KxGetClipboardText(nullptr, &out, 3, foundation::Language::Arabic, false));
  EXPECT_STREQ(out, "a\x05\r");
  delete[] out;
  foundation::Services::Get().getClipboardText = [] { return std::optional<std::string>(); };
  EXPECT_FALSE(KxGetClipboardText(nullptr, &out, 3, foundation::Language::Arabic, false));
  EXPECT_FALSE(KxSetClipboardText(nullptr, nullptr));
}

TEST(KxPlacement, RectanglesStayOnScreen) {
  platform::ResetWindowSystem();
  ASSERT_TRUE(platform::Screen::Get().SetSize(800, 600));
  // A rectangle is moved, not cut: the width of 100 stays and -30..70 becomes 0..100.
  EXPECT_EQ(KxKeepRectOnScreen({-30, 10, 70, 20}), (platform::RECT{0, 10, 100, 20}));
  // Right and bottom may reach at most 799 and 599, one less than the screen size, so a width of
  // 100 puts the left edge at 699.
  EXPECT_EQ(KxKeepRectOnScreen({750, 590, 850, 620}), (platform::RECT{699, 569, 799, 599}));
  EXPECT_EQ(KxCenterRect(200, 100), (platform::RECT{300, 250, 500, 350}));
  // The outer rectangle is 100 by 50, so left is 10 + (100 - 20) / 2 = 50 and top is 10 + (50 -
  // 10) / 2 = 30.
  EXPECT_EQ(KxCenterRectInRect({10, 10, 110, 60}, {0, 0, 20, 10}), (platform::RECT{50, 30, 70, 40}));
}
