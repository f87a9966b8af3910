#pragma once
// The joiner rule of the exports into code page 1256 and MLS (codes 38, 39,
// 44): a letter of the routine's joining list is followed by the joiner
// byte when what follows would otherwise end its join.

#include <string_view>

#include "convert/convsite.h"

namespace conv {

enum class ConvJoin {
  None,      // no joiner: the routine goes on with its later rules
  Plain,     // the letter, then the joiner
  OverMark,  // the letter, the marks after it (ConvMarksAfter; consumed), then the joiner
};

// The current byte is in `joining`; the joiner follows it when the first
// byte after it that is not a mark is neither a separator nor the end of
// the text.
ConvJoin ConvJoinerAfter(const ConvSite& s, std::string_view joining, std::string_view marks,
                         std::string_view separators);
// How many bytes of `marks` follow the current byte.
int ConvMarksAfter(const ConvSite& s, std::string_view marks);

}  // namespace conv
