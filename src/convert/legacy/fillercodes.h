#pragma once
// Table converters that no caller names whose layout writes a letter and a
// byte after it that carries no glyph of its own (codes 9 and 13): the
// letter decides what the pair means.

namespace conv {

class CodeTable;

void RegisterFillerCodes(CodeTable& table);

}  // namespace conv
