/*
 * Gives the host interface its destructor, defaulted and defined out of line.
 */
#include "view/kxviewhost.h"

KxViewHost::~KxViewHost() = default;
