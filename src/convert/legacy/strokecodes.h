#pragma once
// Table converters that no caller names whose visual layout shares one
// code between two forms of a letter and lets the stroke (kashida) byte
// after it tell them apart (codes 30, 31, 34).

namespace conv {

class CodeTable;

void RegisterStrokeCodes(CodeTable& table);

}  // namespace conv
