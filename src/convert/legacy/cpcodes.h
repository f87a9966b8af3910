#pragma once
// Converters of code page 1256 text and of digit-run text that no caller
// names: codes 0, 2, 81, 85 shape code page 1256 as code 1 does, with the
// differences of their own; codes 10, 36, 72 reverse digit runs and choose
// brackets by their neighbours over a visual layout (extencodings.h).

namespace conv {

class CodeTable;

void RegisterCpCodes(CodeTable& table);

}  // namespace conv
