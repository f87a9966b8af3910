#pragma once
// The ground of the edit tests: the list layer's ground with the edit
// layer's window factories, the program's converters behind the string
// conversions, the clipboard kept in the process, the Persian keyboard
// layout 0; typing as a user types (keys of a US keyboard, one after the
// other) and the expected texts written in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "controls/controlsfixture.h"
#include "convert/kxconvrt.h"
#include "edit/kxedit.h"
#include "edit/kxeditwindows.h"
#include "edit/kxsuperedit.h"
#include "foundation/glyphtext.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxservices.h"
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
  return KxConverter::Program().Convert(g.glyphs, 52, arabicDigits ? 1 : 0);
}

// The code points of a UTF-8 text.
inline std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t cp = length == 1 ? c : c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

inline bool IsArabicLetter(char32_t cp) { return (cp >= 0x620 && cp <= 0x64A) || (cp >= 0x671 && cp <= 0x6D3); }

// The US keys that type a text on the Persian keyboard: each letter, mark
// or sign by the key the glyph table gives it, native digits by the digit
// keys, ASCII as itself. Arabic kaf and yeh have keys of their own for
// their free forms; inside a word the typist takes keheh's and Persian
// yeh's, whose joined forms look the same.
inline std::string KeysOf(std::string_view utf8) {
  const std::u32string text = CodePoints(utf8);
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      keys += static_cast<char>(cp);
      continue;
    }
    if ((cp >= 0x6F0 && cp <= 0x6F9) || (cp >= 0x660 && cp <= 0x669)) {
      keys += static_cast<char>('0' + (cp & 0xF));
      continue;
    }
    std::size_t next = i + 1;
    while (next < text.size() && text[next] >= 0x64B && text[next] <= 0x652) ++next;
    const bool joinsNext = next < text.size() && IsArabicLetter(text[next]);
    // Yeh with hamza inside a word is yeh and the hamza mark, as the
    // library writes it.
    if (joinsNext && cp == 0x626 && i > 0 && IsArabicLetter(text[i - 1])) {
      keys += KeysOf("\u06CC\u0654");
      continue;
    }
    if (joinsNext && cp == 0x64A) cp = 0x6CC;
    if (joinsNext && cp == 0x643) cp = 0x6A9;
    char key = 0;
    for (const glyph::GlyphRow& row : glyph::GlyphRows())
      if (row.cp == cp && row.cp2 == 0 && row.key && !key) key = row.key;
    EXPECT_NE(key, 0) << "no key types U+" << std::hex << static_cast<unsigned>(cp);
    keys += key;
  }
  return keys;
}

inline std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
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
    KxRegisterEditWindows();
    KxSetStringConverter(
        [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
    KxServices::Reset();
    KxServices::Get().setClipboardText = [](std::string_view text) { return platform::SetClipboardCp1256(text); };
    KxServices::Get().getClipboardText = [] { return platform::GetClipboardCp1256(); };
    clipboard.Clear();
    platform::SetClipboardBackend(&clipboard);
    KxTheFarsi().SetKeyboard(0);
  }
  void TearDown() override {
    platform::SetClipboardBackend(nullptr);
    KxSetStringConverter(nullptr);
    KxTheFarsi().SetKeyboard(0);
    ControlsTest::TearDown();
  }

  // A direct edit on the host window with the focus.
  std::unique_ptr<KxEdit> MakeEdit(int language, int inputMode, int limit = 100, int width = 400) {
    const int font = inputMode == 0 ? kLatinFont : language == 1 ? kArabicFont : kPersianFont;
    const int fontLanguage = inputMode == 0 ? 2 : 0;
    auto edit = std::make_unique<KxEdit>(font, limit, inputMode, language, 1, fontLanguage);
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
        int vk = 0;
        bool shifted = false;
        KeyForChar(keys[i], vk, shifted);
        InjectKey(VK_CONTROL, true);
        InjectKeyPress(vk);
        InjectKey(VK_CONTROL, false);
        ctrl = false;
      } else {
        InjectText(keys.substr(i, 1));
      }
    }
    PumpUntilIdle();
  }

  platform::HeadlessClipboard clipboard;
};

}  // namespace edittest
