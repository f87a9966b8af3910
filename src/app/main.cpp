// Entry point of the reader. The screens are not built yet, so for now it
// says what the program can do so far instead of pretending to start.

#include <cstdio>

#include "convert/legacy/legacyconverters.h"

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    RegisterLegacyConverters();
    std::puts("tavelon: the program's screens are not built yet.\n"
              "What exists so far: the build, the platform layer and the\n"
              "foundation libraries, each covered by `make test`.");
    return 0;
}
