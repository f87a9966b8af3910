/*
 * Holds the out-of-line definition of the caret's virtual destructor.
 */
#include "view/kxviewcaret.h"

KxViewCaret::~KxViewCaret() = default;
