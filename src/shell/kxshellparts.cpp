/*
 * Holds the two program-wide objects, each built on its first Get.
 */
#include "shell/kxshellparts.h"

KxShellParts& KxShellParts::Get() {
  static KxShellParts parts;
  return parts;
}

#include "shell/kxprogram.h"

KxProgram& KxProgram::Get() {
  static KxProgram program;
  return program;
}
