#pragma once
// The converters of older word processors. The application installs them
// into the program's code table at start-up.

namespace conv {

class CodeTable;

void RegisterLegacyConverters(CodeTable& table);
void RegisterLegacyConverters();  // into CodeTable::Program()

}  // namespace conv
