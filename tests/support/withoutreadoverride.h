#pragma once
// Folders the user may not read, in a test that runs as root: for its
// lifetime the thread's effective capabilities lose the two that let root
// read any folder, so a folder of mode 0 refuses root as it refuses a user.
// Nothing happens for a user without those capabilities.
#include "support/withoutcapabilities.h"

namespace testing_support {

class WithoutReadOverride : public WithoutCapabilities {
 public:
  WithoutReadOverride() : WithoutCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {}
};

}  // namespace testing_support
