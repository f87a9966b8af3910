// The box captions are placed with: the font manager's extent of the
// caption in the control's font, so that tabs, buttons, labels, charts and
// hints centre what the manager measures.
#include "toolkit/textout.h"

#include <gtest/gtest.h>

#include "foundation/kxfontmanager.h"
#include "foundation/libraryfontmanager.h"
#include "toolkit/toolkitservices.h"
#include "toolkitfixture.h"

namespace {

using toolkittest::ToolkitTest;

TEST_F(ToolkitTest, CaptionsArePlacedWithTheFontManagersExtent) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  const struct {
    const char* text;
    int number;
    foundation::Language language;
  } cases[] = {
      {"Help", 23, foundation::Language::English},
      // Format codes take no room, as the manager measures.
      {"a\\Lb", 15, foundation::Language::English},
      {"\xA8\xC5\xCD", 20, foundation::Language::Persian},
      {"", 19, foundation::Language::Arabic},
  };
  KxFontRecord record;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    toolkit::Services::Get().fonts = &fonts;
    ASSERT_TRUE(fonts.GetFont(c.number, record, foundation::FontLock::Yes, c.language));
    const platform::RECT extent = toolkit::TextExtent(c.text, record, c.language);
    EXPECT_EQ(extent, fonts.GetTextExtent(c.text, c.number, c.language));
    EXPECT_EQ(extent.bottom, record.height);
    // Without a font manager there is nothing to measure with.
    toolkit::Services::Get().fonts = nullptr;
    EXPECT_EQ(toolkit::TextExtent(c.text, record, c.language), platform::RECT{});
  }
  EXPECT_EQ(fonts.GetTextExtent("a\\Lb", 15, foundation::Language::English).right,
            fonts.GetTextExtent("ab", 15, foundation::Language::English).right);
}

}  // namespace
