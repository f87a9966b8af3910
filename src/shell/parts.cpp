/*
 * Holds the one Parts object, made on the first Get.
 */
#include "shell/parts.h"

namespace shell {

Parts& Parts::Get() {
  static Parts parts;
  return parts;
}

}  // namespace shell
