// Reads one annotation's text from "TvAntDat.cdf" by the offset and length of
// its address record, trusting neither: a text must lie inside the file and
// within the length limit, and ends at its first NUL or its stored length.
#pragma once

#include <string>

#include "marks/kxanotdata.h"

namespace marks {

enum class AnnotTextStatus { Ok, NoText, Missing, OutOfFile };

struct AnnotText {
  AnnotTextStatus status = AnnotTextStatus::NoText;
  std::string text;  // without the NUL
};

// Reads only the record's range of the file, never the whole file: Missing
// when the file cannot be read, OutOfFile when the range does not lie
// inside it or breaks the length limit.
AnnotText ReadAnnotText(const std::string& textPath, const KxAnotData& record);
// The same check on text bytes already in memory.
AnnotText AnnotTextFrom(const Bytes& textFile, const KxAnotData& record);

}  // namespace marks
