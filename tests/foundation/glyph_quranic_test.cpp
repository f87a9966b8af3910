// The layout of the Quranic faces: the marks of fully vowelled text in
// 174-211, every other screen glyph where it was or at a free byte.
#include <gtest/gtest.h>

#include <map>

#include "foundation/glyphclasses.h"
#include "foundation/glyphquranic.h"
#include "foundation/glyphtable.h"

using namespace glyph;

TEST(QuranicLayout, OneMarkPerCodeAndTheErabClassesFollowIt) {
  ASSERT_EQ(QuranicMarks().size(), static_cast<std::size_t>(kQuranicMarkHigh - kQuranicMarkLow + 1));
  for (int q = kQuranicMarkLow; q <= kQuranicMarkHigh; ++q) {
    const QuranicMark* m = QuranicMarkAt(static_cast<std::uint8_t>(q));
    ASSERT_NE(m, nullptr) << q;
    EXPECT_EQ(m->code, q);
    EXPECT_GE(m->erab, 1);
    EXPECT_LE(m->erab, 4);
    EXPECT_EQ(ScreenByteOfQuranic(static_cast<std::uint8_t>(q)), -1) << q;
  }
  for (std::size_t i = 0; i < ErabClassTable2().size(); ++i)
    EXPECT_EQ(ErabClassTable2()[i], QuranicMarkAt(static_cast<std::uint8_t>(176 + i))->erab) << 176 + i;
  // The codes before and after the class table are class 1 (marks above).
  for (int q : {174, 175, 209, 210, 211}) EXPECT_EQ(QuranicMarkAt(static_cast<std::uint8_t>(q))->erab, 1) << q;
}

TEST(QuranicLayout, EveryScreenGlyphHasItsPlace) {
  std::map<int, int> taken;  // Quranic byte -> screen byte
  for (int d = 1; d < 256; ++d) {
    const GlyphRow* row = ScreenRow(static_cast<std::uint8_t>(d));
    if (!row) continue;
    const int q = QuranicByteOfScreen(static_cast<std::uint8_t>(d));
    if (row->kind == GlyphKind::Mark) {
      // A screen mark becomes the Quranic mark of the same characters.
      ASSERT_GE(q, kQuranicMarkLow) << row->name;
      const QuranicMark* m = QuranicMarkAt(static_cast<std::uint8_t>(q));
      EXPECT_EQ(m->cp, row->cp) << row->name;
      EXPECT_EQ(m->cp2, row->cp2) << row->name;
      continue;
    }
    // Only the Persian final yeh, the fill, the ellipsis dot and the lam's
    // mark sign (which draws nothing) are left out.
    const bool leftOut = (row->cp == 0x06CC && (row->form == GlyphForm::Isol || row->form == GlyphForm::Fina)) ||
                         d == 175 || d == 184 || d == kLamMarkSign;
    if (leftOut) {
      EXPECT_EQ(q, -1) << row->name;
      continue;
    }
    ASSERT_GE(q, 0) << row->name;
    EXPECT_TRUE(q < kQuranicMarkLow || q > kQuranicMarkHigh) << row->name;
    EXPECT_EQ(ScreenByteOfQuranic(static_cast<std::uint8_t>(q)), d) << row->name;
    EXPECT_TRUE(taken.emplace(q, d).second) << row->name << " shares byte " << q;
    if (q != d) {
      // Moved to a byte no screen glyph has.
      EXPECT_EQ(ScreenRow(static_cast<std::uint8_t>(q)), nullptr) << row->name;
    }
  }
}
