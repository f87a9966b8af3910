#include "view/viewhost.h"

namespace view {

ViewHost::~ViewHost() = default;

}  // namespace view
