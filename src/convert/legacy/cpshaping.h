#pragma once
// Converters of code page 1256 text that no caller names and that shape it
// from the neighbours without digit runs (codes 80, 84, 86): code 1's tables
// with joining sets, form lists and ligature rules of their own.

namespace conv {

class CodeTable;

void RegisterCpShaping(CodeTable& table);

}  // namespace conv
