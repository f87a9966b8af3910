#pragma once
// The old name of searchpagefixture.h, kept while tests that include it
// are merged; new tests include searchpagefixture.h.
#include "searchpagefixture.h"
