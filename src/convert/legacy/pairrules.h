#pragma once
// Converters that no caller names whose rules look at one byte and the
// byte after it (codes 57, 58, 59, 62, 63, 65, 67, 68, 69, 79): mark
// combination, alternative letter forms and fixed sequences. Each reads a
// visual layout of its own (extencodings.h); the bytes the rules name
// (0x8A, 0x90, 0xA0, 0xCB..0xD3, 0xE1, 0xF1, ...) take those roles in it.

namespace conv {

class CodeTable;

void RegisterPairRules(CodeTable& table);

}  // namespace conv
