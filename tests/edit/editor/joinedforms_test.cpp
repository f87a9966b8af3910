// Letters whatever their joined form: find's fold, and the forms at the
// seams of a replacement, against the glyph encoding's own conversion.
#include "edit/editor/joinedforms.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/glyphtext_test_helpers.h"

namespace {

std::string Folded(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(edit::FormFoldTable()[static_cast<std::uint8_t>(c)]);
  return out;
}

}  // namespace

TEST(JoinedForms, EveryFormOfALetterFoldsAlike) {
  // "دست" alone and joined on in "دستها": teh free and teh connecting.
  const std::string alone = conv::Storage("دست"), inWord = conv::Storage("دستها");
  ASSERT_NE(alone.substr(0, 3), inWord.substr(0, 3));
  EXPECT_EQ(Folded(alone), Folded(inWord.substr(0, 3)));
  // Other letters, Latin case and marks keep their own bytes.
  EXPECT_NE(Folded(conv::Storage("دست")), Folded(conv::Storage("دشت")));
  EXPECT_NE(Folded("a"), Folded("A"));
  EXPECT_EQ(Folded("\x01"), "\x01");
}

TEST(JoinedForms, ASeamTakesTheFormsOfItsNeighbours) {
  // Two pieces, each shaped alone as a find or replace box holds it, put
  // side by side: the letters at the seam take the forms of the whole.
  struct Case {
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {"دفتر", "ها"},    // a letter that does not join on: nothing changes but the check
      {"بس", "تن"},      // the last letter on the left now joins the right
      {"کتاب", "خانه"},  // alef ends the group: khah starts a new one
      {"می", "روم"},     // yeh joins reh
      {"نا", "مه"},
  };
  for (const Case& c : cases) {
    const std::string left = conv::Storage(c.left), right = conv::Storage(c.right);
    std::string joined = left + right;
    edit::ReshapeSeam(joined.data(), static_cast<int>(joined.size()), static_cast<int>(left.size()));
    EXPECT_EQ(joined, conv::Storage(std::string(c.left) + c.right)) << c.left << c.right;
  }
}
