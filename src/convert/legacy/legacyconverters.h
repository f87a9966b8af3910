#pragma once
// The converters of older word processors. The application installs them
// into the program's code table at start-up.

class KxConvCodeTable;

void RegisterLegacyConverters(KxConvCodeTable& table);
void RegisterLegacyConverters();  // into KxConvCodeTable::Program()
