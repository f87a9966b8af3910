#pragma once
// Converters that no caller names which shape unshaped letters from the
// byte before and the byte after (codes 21, 27, 29, 33, 35). They read the
// unshaped letter codes of Zarnegar's language-marked text (zartables.h)
// with rules of their own.

class KxConvCodeTable;

void RegisterFormCodes(KxConvCodeTable& table);
