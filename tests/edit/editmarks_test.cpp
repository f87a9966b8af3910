// Marks typed into the Arabic edits: whatever face an edit draws its text
// in, a vowel sign takes no room and is drawn over (or under) its letter,
// as the book's faces and the notes draw it.
#include <algorithm>
#include <vector>

#include "edit/editfixture.h"
#include "foundation/glyphclasses.h"

using namespace edittest;
using namespace platform;

namespace {

// The faces the edits draw typed screen text in: the one-line edit faces
// (the reading page, the dictionary, the names of files), the small edit
// and static faces, and the hint faces of the bookmark and highlight names.
constexpr int kScreenEditFaces[] = {70, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93};

// Which columns of the edit's client hold ink, and how many pixels.
struct EditInk {
  std::vector<int> columns;
  int pixels = 0;
};

EditInk InkOf(KxSuperEdit* engine) {
  PumpUntilIdle();
  auto dc = engine->GetDC();
  const RECT client = engine->GetClientRect();
  const COLORREF paper = dc->GetPixel(1, 1);
  EditInk ink;
  ink.columns.assign(static_cast<std::size_t>(client.Width()), 0);
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x)
      if (dc->GetPixel(x, y) != paper) {
        ++ink.columns[static_cast<std::size_t>(x)];
        ++ink.pixels;
      }
  return ink;
}

}  // namespace

TEST_F(EditTest, TypedMarksTakeNoRoomAndSitOnTheirLettersInEveryEditFace) {
  // Beh with fatha, beh with damma, beh with sukun, a bare beh; the same
  // letters bare.
  const std::string marked = "fUfOfQf", bare = "ffff";
  for (const int face : kScreenEditFaces) {
    SCOPED_TRACE("font " + std::to_string(face));
    auto plain = std::make_unique<KxEdit>(face, 100, 1, foundation::Language::Arabic, 1, foundation::Language::Persian);
    ASSERT_TRUE(plain->Create(0, {10, 10, 410, 50}, &host, 1));
    plain->SetFocus();
    Type(bare);
    KxSuperEdit* letters = plain->Inner();
    const EditInk without = InkOf(letters);
    const int from = letters->PosFromChar(0), to = letters->PosFromChar(letters->GetTextLength());
    plain.reset();

    auto edit = std::make_unique<KxEdit>(face, 100, 1, foundation::Language::Arabic, 1, foundation::Language::Persian);
    ASSERT_TRUE(edit->Create(0, {10, 10, 410, 50}, &host, 1));
    edit->SetFocus();
    Type(marked);
    KxSuperEdit* engine = edit->Inner();
    const std::string& text = engine->StoredText();
    ASSERT_EQ(text.size(), 7U);
    int marks = 0;
    for (int i = 0; i < engine->GetTextLength(); ++i) {
      if (!glyph::IsScreenMark(static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]))) continue;
      ++marks;
      EXPECT_EQ(engine->PosFromChar(i + 1), engine->PosFromChar(i)) << "mark " << i;
    }
    EXPECT_EQ(marks, 3);
    // The letters stand where they stand without the marks, which are
    // drawn, and over the letters (the ink of a mark, centred on its
    // letter, may reach a column past the letter's cell).
    EXPECT_EQ(engine->PosFromChar(0), from);
    EXPECT_EQ(engine->PosFromChar(engine->GetTextLength()), to);
    const EditInk with = InkOf(engine);
    EXPECT_GT(with.pixels, without.pixels);
    for (std::size_t x = 0; x < with.columns.size(); ++x)
      if (with.columns[x] != without.columns[x]) {
        EXPECT_GE(static_cast<int>(x), from - 1) << "column " << x;
        EXPECT_LE(static_cast<int>(x), to) << "column " << x;
      }
  }
}
