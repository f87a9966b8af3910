#pragma once
// The ground of the edit tests: the list layer's ground (on the editor
// ground, support/ground/editorground.h, which puts the program's
// converters behind the string conversions and keeps the clipboard in the
// process and the Persian keyboard layout 0) with the edit layer's window
// factories; typing as a user types (keys of a US keyboard, one after the
// other) and the expected texts written in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "controls/controlsfixture.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "edit/kxedit.h"
#include "edit/editkeys.h"
#include "edit/editwindows.h"
#include "edit/kxsuperedit.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"
#include "foundation/services.h"
#include "foundation/kxstrings.h"
#include "platform/clipboard.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"

namespace edittest {

// Fonts: the storage layout's editor face for Persian edits, the one-line
// edit face for Arabic ones, a Latin face for English.
inline constexpr int kPersianFont = 77;
inline constexpr int kArabicFont = 85;
inline constexpr int kLatinFont = 2;

// Glyph text of a UTF-8 text in reading order: storage glyphs for
// language 0, screen glyphs for language 1 (Arabic-Indic digits in the
// text ask for their Arabic shapes there).
inline std::string Glyphs(std::string_view utf8, int language) {
  const glyph::GlyphText g = glyph::Utf8ToGlyphs(utf8);
  EXPECT_TRUE(g.ok()) << g.error << " at " << g.errorOffset << " in " << utf8;
  if (language != 1) return g.glyphs;
  bool arabicDigits = false;
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
    if (static_cast<unsigned char>(utf8[i]) == 0xD9 && (static_cast<unsigned char>(utf8[i + 1]) & 0xF0) == 0xA0)
      arabicDigits = true;
  return KxConverter::Program().Convert(g.glyphs, foundation::kCodeDisplay, arabicDigits ? 1 : 0);
}

// The keys that type a text on the Persian keyboard; every character of
// the text must have one.
inline std::string KeysOf(std::string_view utf8) {
  const std::string keys = edit::KeysOfText(utf8);
  std::size_t characters = 0;
  for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
  EXPECT_GE(keys.size(), characters) << "a character of " << utf8 << " has no key";
  return keys;
}

inline std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// The bytes an engine draws in its Latin face, from the left.
inline std::string DrawnLatin(const KxSuperEdit& engine) {
  std::string out;
  for (int i = 0; i < engine.GetTextLength(); ++i)
    if (engine.IsDrawnLatin(i)) out += engine.StoredText()[static_cast<std::size_t>(i)];
  return out;
}

// Bytes as a readable list, for failure messages.
inline std::string Bytes(std::string_view s) {
  std::string out;
  for (unsigned char c : s) out += std::to_string(c) + " ";
  return out;
}

class EditTest : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    edit::RegisterEditWindows();
    foundation::Services::Get().setClipboardText = [](std::string_view text) {
      return platform::SetClipboardCp1256(text);
    };
    foundation::Services::Get().getClipboardText = [] { return platform::GetClipboardCp1256(); };
  }

  // A direct edit on the host window with the focus.
  std::unique_ptr<KxEdit> MakeEdit(int language, int inputMode, int limit = 100, int width = 400) {
    const int font = inputMode == 0 ? kLatinFont : language == 1 ? kArabicFont : kPersianFont;
    const foundation::Language fontLanguage =
        inputMode == 0 ? foundation::Language::English : foundation::Language::Persian;
    auto edit = std::make_unique<KxEdit>(font, limit, inputMode, foundation::kAllLanguages[language], 1, fontLanguage);
    EXPECT_TRUE(edit->Create(0, {10, 10, 10 + width, 40}, &host, 1));
    edit->SetFocus();
    platform::PumpUntilIdle();
    return edit;
  }
  // Keys, with {Name} for the keys that type nothing: {BS} {Del} {Left}
  // {Right} {Home} {End} {Ins} {Caps}, ^ before a {Name} for Shift, ~
  // before a key for Ctrl.
  static void Type(std::string_view keys) {
    using namespace platform;
    bool shift = false, ctrl = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '{') {
        const std::size_t end = keys.find('}', i);
        const std::string_view name = keys.substr(i + 1, end - i - 1);
        const int vk = name == "BS"      ? VK_BACK
                       : name == "Del"   ? VK_DELETE
                       : name == "Left"  ? VK_LEFT
                       : name == "Right" ? VK_RIGHT
                       : name == "Home"  ? VK_HOME
                       : name == "End"   ? VK_END
                       : name == "Ins"   ? VK_INSERT
                       : name == "Down"  ? VK_DOWN
                       : name == "Esc"   ? VK_ESCAPE
                       : name == "Enter" ? VK_RETURN
                       : name == "Tab"   ? VK_TAB
                       : name == "Caps"  ? VK_CAPITAL
                                         : 0;
        if (shift) InjectKey(VK_SHIFT, true);
        if (ctrl) InjectKey(VK_CONTROL, true);
        InjectKeyPress(vk);
        if (ctrl) InjectKey(VK_CONTROL, false);
        if (shift) InjectKey(VK_SHIFT, false);
        shift = ctrl = false;
        i = end;
      } else if (keys[i] == '^' && i + 1 < keys.size() && keys[i + 1] == '{') {
        shift = true;
      } else if (keys[i] == '~' && i + 1 < keys.size()) {
        ctrl = true;
      } else if (ctrl) {
        const std::optional<KeyStroke> key = KeyForChar(static_cast<unsigned char>(keys[i]));
        InjectKey(VK_CONTROL, true);
        if (key) InjectKeyPress(key->vk);
        InjectKey(VK_CONTROL, false);
        ctrl = false;
      } else {
        InjectChar(static_cast<unsigned char>(keys[i]));
      }
    }
    PumpUntilIdle();
  }

  platform::HeadlessClipboard& clipboard = ground::HeadlessClipboard();
};

}  // namespace edittest
