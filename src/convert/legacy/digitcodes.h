#pragma once

namespace conv {

// Converters of digit-run text that no caller names: codes 10, 36 and 72
// read a visual layout each (extencodings.h), write digit runs reversed and
// choose a bracket by the Latin text or number beside it.

class CodeTable;

void RegisterDigitCodes(CodeTable& table);

}  // namespace conv
