#pragma once
// The two-letter print markup: a backslash, two code characters (matched
// without regard to case) and the code's arguments. The converters only
// recognise a code, measure its arguments and copy it unchanged.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace conv {

struct MarkupCodeRow {
  char code[3];      // two upper-case characters; empty in the closing row
  char pattern[10];  // '#' a number with its terminator, '$' one byte
};

// Fifty rows and an empty row that ends the table. Row numbers are what the
// lookups pass around.
extern const std::array<MarkupCodeRow, 51> MarkupCodeTable;

// Codes the print reader knows that are not in MarkupCodeTable; the
// converters treat them as unrecognised.
extern const std::array<MarkupCodeRow, 11> PrinterOnlyMarkupCodes;

// Row of a two-character, already upper-cased code, -1 when absent.
int FindMarkupCode(std::string_view code);

// Argument pattern of a row; empty for a row outside the table.
std::string_view GetMarkupCode(int row);

// Bytes that `count` numbers occupy at the start of `text`, -1 when it
// counted none.
int MarkupArgLength(int count, std::string_view text);

// What a converter family does with a backslash whose code is not in the
// table.
enum class UnknownMarkup { CopyThreeBytes, NotMarkup };

// The markup pass-through at `pos` (a backslash) of `text`: copies a known
// code with its arguments to `out` and returns the bytes stepped over. An
// unknown code is copied as (at most) three bytes or, with NotMarkup,
// returns 0 and writes nothing, leaving the backslash to the caller.
std::size_t MarkupPassThrough(std::string_view text, std::size_t pos, std::string& out, UnknownMarkup unknown);

}  // namespace conv
