#include "convert/legacy/legacyconverters.h"

#include "convert/kxconvcodetable.h"
#include "convert/legacy/zarexport.h"
#include "convert/legacy/zarimport.h"

void RegisterLegacyConverters(KxConvCodeTable& table) {
  table.Register(90, ConvImpZarChar90);
  table.Register(55, ConvExpZarChar55);
}

void RegisterLegacyConverters() { RegisterLegacyConverters(KxConvCodeTable::Program()); }
