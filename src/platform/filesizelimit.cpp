/*
 * Sets SIGXFSZ to ignored process-wide; programs started through exec inherit that.
 */
#include "platform/filesizelimit.h"

#include <signal.h>

namespace platform {

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
