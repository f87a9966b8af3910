#pragma once
// Code page 1256 text shaped from three bytes on each side, with digit runs
// and bracket choice: the imports of file types 4099 (code 82) and 4109
// (code 83), and codes 81 and 85, which no caller names. Each code has its
// own lists, parts of code 1's, and its own rules.

namespace conv {

class CodeTable;

void RegisterCpImports(CodeTable& table);

}  // namespace conv
