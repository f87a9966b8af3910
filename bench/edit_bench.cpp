// Typing into the program's single-line edit on the headless screen: an
// Arabic edit (right to left, screen glyphs) 400 pixels wide, and a Latin
// one, each taking keys up to a text of 1,000 bytes, far wider than the
// window. Each key is timed with everything it causes (shaping, the edit
// of the text, scrolling and the repaint); then the caret goes from one end
// of the long text to the other, and back, key by key.
//
//   edit_bench [--fonts LIBRARY-FOLDER]
//
// Nothing is laid out in advance: each boundary is measured from the
// anchor when asked, so a key costs what lies between the caret and the
// anchor, never the whole text. A frame is 16 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "convert/kxconvrt.h"
#include "edit/editkeys.h"
#include "edit/kxedit.h"
#include "foundation/libraryfontmanager.h"
#include "foundation/kxstrings.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "toolkit/toolkitservices.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBuffer = 1001;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
  std::printf("| %s | %zu | %.3f ms | %.3f ms | %.3f ms |\n", what, ms.size(), at(0.5), at(0.99), ms.back());
}

// Presses one key (US keys as the Persian keyboard maps them) and times it.
double Press(int ch) {
  const auto start = Clock::now();
  if (ch < 0)
    platform::InjectKeyPress(-ch);
  else
    platform::InjectChar(ch);
  platform::PumpUntilIdle();
  return Ms(start);
}

void Run(platform::Window& host, foundation::Language language, int mode, int font, foundation::Language fontLanguage,
         const std::string& keys, const char* name) {
  KxEdit edit(font, kBuffer, mode, language, 2, fontLanguage);
  edit.Create(0, {20, 20, 420, 52}, &host, 1);
  edit.SetFocus();
  platform::PumpUntilIdle();
  std::vector<double> typing;
  for (std::size_t i = 0; edit.Inner()->GetTextLength() < kBuffer - 1 && i < 4 * kBuffer; ++i)
    typing.push_back(Press(static_cast<unsigned char>(keys[i % keys.size()])));
  std::string label = std::string(name) + ": a key, up to 1,000 bytes";
  Report(label.c_str(), typing);
  // From the end typed last to the other end and back.
  std::vector<double> moves;
  const bool leftwards = mode == 0;
  for (int k : {leftwards ? platform::VK_LEFT : platform::VK_RIGHT, leftwards ? platform::VK_RIGHT : platform::VK_LEFT})
    for (int i = 0; i < kBuffer - 1; ++i) moves.push_back(Press(-k));
  label = std::string(name) + ": a caret step across the text";
  Report(label.c_str(), moves);
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = TAVELON_LIBRARY_DIR;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--fonts") == 0) library = argv[i + 1];
  platform::Screen::Get().SetSize(1024, 768);
  foundation::LibraryFontManager fonts(library);
  if (!fonts.OpenErabData()) {
    std::fprintf(stderr, "edit_bench: no fonts in %s/DATA\n", library.c_str());
    return 1;
  }
  toolkit::Services::Get().fonts = &fonts;
  foundation::SetStringConverter(
      [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
  platform::Window host;
  host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 800, 200}, nullptr);
  std::printf("| step | keys | median | 99th percentile | worst |\n|---|---:|---:|---:|---:|\n");
  Run(host, foundation::Language::Arabic, 1, 86, foundation::Language::Persian,
      edit::KeysOfText("في المكتبة كتب كثيرة عن العلم والأدب  "), "Arabic");
  Run(host, foundation::Language::Persian, 0, 15, foundation::Language::English, "Reader of the library ", "Latin");
  host.DestroyWindow();
  foundation::SetStringConverter(nullptr);
  toolkit::Services::Get() = {};
  fonts.FreeFonts();
  return 0;
}
