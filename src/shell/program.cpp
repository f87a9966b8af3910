/*
 * Holds the one Program object, made on the first Get.
 */
#include "shell/program.h"

namespace shell {

Program& Program::Get() {
  static Program program;
  return program;
}

}  // namespace shell
