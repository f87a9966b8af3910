#pragma once
// The old name of latinwordindex.h, kept while tests that include it
// are merged; new tests include latinwordindex.h.
#include "latinwordindex.h"
