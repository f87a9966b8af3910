/*
 * Feeds the base font manager its numbered file names from the provider, captured by reference.
 */
#include "shell/kxtavlfntmngr.h"

#include "data/kxtavlinfo.h"

KxTavlFntMngr::KxTavlFntMngr(std::string_view folder, KxTavlInfo& provider)
    : foundation::LibraryFontManager(folder, [&provider](int number) { return provider.GetDataFileName(number); }) {}
