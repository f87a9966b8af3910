/*
 * Defines the highlight's virtual destructor out of line, with no cleanup beyond its members' own.
 */
#include "view/kxhilit.h"

KxHilit::~KxHilit() = default;
