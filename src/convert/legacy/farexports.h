#pragma once
// Language-marked exports that no caller names (codes 11 and 37): code
// page 1256 with "/Lat/" runs and a suffix byte after a letter that joins
// the next one. The drivers write "/Far/" first.

#include "convert/convcall.h"

int ConvExpFarChar11(ConvCall& call);
int ConvExpFarChar37(ConvCall& call);
