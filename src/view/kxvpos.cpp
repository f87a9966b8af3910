/*
 * Holds the out-of-line definition of the text position's virtual destructor.
 */
#include "view/kxvpos.h"

KxVPos::~KxVPos() = default;
