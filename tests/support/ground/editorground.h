#pragma once
// The second layer of the test ground: text in and out as the program has
// it. Over the toolkit ground:
//   fonts       the sample library's screen fonts and Erab data (opened
//               once for the test program) in the toolkit's services
//   converters  the program's code table with the older word processors'
//               converters, behind the string conversions
//   clipboard   the headless one (HeadlessClipboard()), empty
//   keyboard    the Persian typing layout 0
#include <gtest/gtest.h>

#include <string_view>

#include "convert/kxconvrt.h"
#include "convert/legacy/legacyconverters.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxstrings.h"
#include "platform/clipboard.h"
#include "support/ground/libraryfonts.h"
#include "support/ground/toolkitground.h"
#include "toolkit/toolkitservices.h"

namespace ground {

// The clipboard the program uses while no other backend is installed.
inline platform::HeadlessClipboard& HeadlessClipboard() {
  platform::SetClipboardBackend(nullptr);
  return static_cast<platform::HeadlessClipboard&>(platform::Clipboard());
}

class EditorGround : public ToolkitGround {
 protected:
  void SetUp() override {
    ToolkitGround::SetUp();
    static const bool registered = [] {
      conv::RegisterLegacyConverters();
      return true;
    }();
    (void)registered;
    foundation::SetStringConverter(
        [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
    HeadlessClipboard().Clear();
    toolkit::Services::Get().fonts = &libraryFonts;
    foundation::TheFarsi().SetKeyboard(0);
  }
  void TearDown() override {
    foundation::TheFarsi().SetKeyboard(0);
    HeadlessClipboard().Clear();
    ToolkitGround::TearDown();
  }

  foundation::LibraryFontManager& libraryFonts = LibraryFonts();
};

}  // namespace ground
