/*
 * Fills a code table with the legacy converters, so that a conversion code leads to the routine
 * that handles it. Single routines are paired with their codes in one list here, while related
 * codes come from group functions that each add their own to the same table.
 */
#include "convert/legacy/legacyconverters.h"

#include "convert/codetable.h"
#include "convert/legacy/breakcodes.h"
#include "convert/legacy/cpcodes.h"
#include "convert/legacy/cpimports.h"
#include "convert/legacy/cpshaping.h"
#include "convert/legacy/digitcodes.h"
#include "convert/legacy/export37.h"
#include "convert/legacy/extroutines.h"
#include "convert/legacy/farcodes.h"
#include "convert/legacy/fillercodes.h"
#include "convert/legacy/formcodes.h"
#include "convert/legacy/formexport.h"
#include "convert/legacy/legacyentry.h"
#include "convert/legacy/neighbourcodes.h"
#include "convert/legacy/pairrules.h"
#include "convert/legacy/reshapecode.h"
#include "convert/legacy/strokecodes.h"
#include "convert/legacy/tablecodes.h"
#include "convert/legacy/zarexport.h"
#include "convert/legacy/zarimport.h"
#include "convert/legacy/zarvariants.h"

namespace conv {

void RegisterLegacyConverters(CodeTable& table) {
  // Each pair ties a code to a routine that converts at one position and returns the source bytes
  // it took: 41 leads to ConvExpChar41, which returns 2 when a lam and the alef after it become
  // one ligature.
  static constexpr LegacyEntry kEntries[] = {
      {8, ConvImpChar8},      {19, ConvImpChar19},    {25, ConvImpChar25},  {32, ConvImpChar32}, {70, ConvImpChar70},
      {90, ConvImpZarChar90}, {40, ConvExpChar40},    {42, ConvExpChar42},  {43, ConvExpChar43}, {44, ConvExpMlsChar44},
      {45, ConvExpChar45},    {51, ConvExpChar51},    {53, ConvExpChar53},  {54, ConvExpChar54}, {55, ConvExpZarChar55},
      {11, ConvExpFarChar11}, {37, ConvExpFarChar37}, {4, ConvExpFarChar4}, {39, ConvExpChar39}, {3, ConvChar3},
      {41, ConvExpChar41},
  };
  RegisterEntries(table, kEntries);
  RegisterTableCodes(table);
  RegisterZarVariants(table);
  RegisterPairRules(table);
  RegisterCpCodes(table);
  RegisterCpImports(table);
  RegisterDigitCodes(table);
  // Codes 21, 27, 29, 33 and 35 share one routine and differ in the tables built for each, so a
  // plain pair in the list above could not describe them.
  RegisterFormCodes(table);
  RegisterStrokeCodes(table);
  RegisterFillerCodes(table);
  RegisterNeighbourCodes(table);
  RegisterCpShaping(table);
  RegisterBreakCodes(table);
}

void RegisterLegacyConverters() { RegisterLegacyConverters(CodeTable::Program()); }

}  // namespace conv
