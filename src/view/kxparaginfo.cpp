/*
 * Defines the paragraph record's virtual destructor outside the class body.
 */
#include "view/kxparaginfo.h"

KxParagInfo::~KxParagInfo() = default;
