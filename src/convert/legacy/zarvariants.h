#pragma once
// The Zarnegar imports that no file type names (codes 87, 88, 89, 91, 92,
// 93): the steps code 90 shares with them and rules of their own, for the
// document body and for language-marked text. They read the character
// codes of zartables.h.

#include "convert/convcall.h"

namespace conv {

class CodeTable;

int ConvImpZarDocChar87(ConvCall& call);
int ConvImpZarDocChar88(ConvCall& call);
int ConvImpZarDocChar89(ConvCall& call);
int ConvImpZarDocChar91(ConvCall& call);
int ConvImpZarDocChar92(ConvCall& call);
int ConvImpZarDocChar93(ConvCall& call);
int ConvImpZarTextChar87(ConvCall& call);
int ConvImpZarTextChar88(ConvCall& call);
int ConvImpZarTextChar89(ConvCall& call);
int ConvImpZarTextChar91(ConvCall& call);
int ConvImpZarTextChar92(ConvCall& call);
int ConvImpZarTextChar93(ConvCall& call);

// Codes 87..93 by the document flag.
void RegisterZarVariants(CodeTable& table);

}  // namespace conv
