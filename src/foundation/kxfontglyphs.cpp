/*
 * Gives the font code fixed answers about marks, stretching and markup, and a system language id
 * taken from the environment.
 */
#include "foundation/kxfontglyphs.h"

#include <cstdlib>
#include <cstring>

int KxErabClassOfMark(int erabFile, int code)
{
    (void)erabFile;
    (void)code;
    return 1;
}

bool KxIsStretchableGlyph(std::uint8_t code)
{
    (void)code;
    return false;
}

std::string KxPlainTextOf(std::string_view markedUp) { return std::string(markedUp); }

// A current system: it lays out right-to-left scripts whatever its language.
int KxFontSystemVersion() { return 8; }

int KxFontSystemLanguage()
{
    // Only the first two letters count: fa_IR.UTF-8 gives 0x0429. An unset LANG gives 0x0409.
    const char* lang = std::getenv("LANG");
    if (!lang) return 0x0409;
    if (std::strncmp(lang, "fa", 2) == 0) return 0x0429;
    if (std::strncmp(lang, "ar", 2) == 0) return 0x0401;
    return 0x0409;
}
