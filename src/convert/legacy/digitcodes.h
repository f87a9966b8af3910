#pragma once
// Converters of digit-run text that no caller names: codes 10, 36 and 72
// read a visual layout each (extencodings.h), write digit runs reversed and
// choose a bracket by the Latin text or number beside it.

namespace conv {

class CodeTable;

void RegisterDigitCodes(CodeTable& table);

}  // namespace conv
