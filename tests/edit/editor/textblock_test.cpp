// The text block: growth and shrinking in 0x4000 steps, a failed growth
// that keeps the text, and moving it from owner to owner.
#include "edit/editor/textblock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Caps allocations for one scope. The ceiling is static, shared by every block, so the destructor
// lifts it even when a failed assertion leaves the scope early.
struct Ceiling {
  explicit Ceiling(long long bytes) { edit::TextBlock::SetAllocationCeiling(bytes); }
  ~Ceiling() { edit::TextBlock::SetAllocationCeiling(std::nullopt); }
};

}  // namespace

TEST(TextBlock, FitsInWholeStepsAndShrinksWhenAStepIsSpare) {
  auto block = edit::TextBlock::Allocate(0x4000);
  ASSERT_TRUE(block);
  const std::string text(0x4000 - 1, 'x');
  // The text, its NUL and a spare byte need a second step.
  ASSERT_TRUE(block->Fit(static_cast<long long>(text.size()) + 1 + 1));
  // 0x3FFF + 1 + 1 is 0x4001, one byte past the first step, so the capacity rounds up to 0x8000.
  EXPECT_EQ(block->Capacity(), 0x8000);
  block->Splice(0, 0, text);
  EXPECT_EQ(block->BufLen(), 0x4000);
  EXPECT_GE(block->Capacity(), block->BufLen() + 1);
  // Takes 0x3FF5 of the 0x3FFF bytes: 10 stay, and the Fit below asks for 12, which one step
  // holds.
  block->Splice(0, 0x4000 - 11, {});
  ASSERT_TRUE(block->Fit(block->BufLen() + 1));
  EXPECT_EQ(block->Capacity(), 0x4000);
  EXPECT_EQ(block->Text(), std::string(10, 'x'));
}

TEST(TextBlock, NeverShrinksBelowItsText) {
  auto block = edit::TextBlock::FromText(std::string(20000, 'y'), 0x8000);
  ASSERT_TRUE(block);
  // The call succeeds without shrinking: 20000 bytes and their NUL exceed one step of 16384.
  ASSERT_TRUE(block->Fit(5));
  EXPECT_EQ(block->Capacity(), 0x8000);
  EXPECT_EQ(block->Length(), 20000);
}

TEST(TextBlock, AFailedGrowthKeepsTheTextWhole) {
  auto block = edit::TextBlock::FromText("kept", 0x4000);
  ASSERT_TRUE(block);
  {
    Ceiling ceiling(0x4000);
    EXPECT_FALSE(block->Fit(0x4001));
    EXPECT_FALSE(edit::TextBlock::Allocate(0x8000));
  }
  EXPECT_EQ(block->Text(), "kept");
  EXPECT_EQ(block->Capacity(), 0x4000);
  // The ceiling is lifted by now, so Fit itself refuses a negative size and one of 2^40 bytes.
  EXPECT_FALSE(block->Fit(-1));
  EXPECT_FALSE(block->Fit(1LL << 40));
}

TEST(TextBlock, MovesToItsNextOwner) {
  auto block = edit::TextBlock::FromText("text", 100);
  ASSERT_TRUE(block);
  edit::TextBlock owner = std::move(*block);
  EXPECT_FALSE(block->Exists());
  // BufLen counts the NUL even where no memory is left.
  EXPECT_EQ(block->BufLen(), 1);
  EXPECT_EQ(block->Capacity(), 0);
  EXPECT_EQ(owner.Text(), "text");
  EXPECT_EQ(owner.Data()[owner.Length()], '\0');
}
