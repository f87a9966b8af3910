#pragma once
// The import and export converters of the notepad's external file types:
//   4098: import 32, export 45     4099: import 82, export 53
//   4101: import 70, export 51     4102: import 25, export 43
//   4103: import 19, export 42     4104: import 8,  export 40
//   4109: import 83, export 54     4108: export 44 (MLS; import 28)
// (imports 82 and 83 are in cpimports.h).

#include "convert/convcall.h"

namespace conv {

int ConvImpChar8(ConvCall& call);
int ConvImpChar19(ConvCall& call);
int ConvImpChar25(ConvCall& call);
int ConvImpChar32(ConvCall& call);
int ConvImpChar70(ConvCall& call);

int ConvExpChar40(ConvCall& call);
int ConvExpChar42(ConvCall& call);
int ConvExpChar43(ConvCall& call);
int ConvExpChar45(ConvCall& call);
int ConvExpChar51(ConvCall& call);
int ConvExpChar53(ConvCall& call);
int ConvExpChar54(ConvCall& call);
int ConvExpMlsChar44(ConvCall& call);
int ConvExpChar39(ConvCall& call);

}  // namespace conv
