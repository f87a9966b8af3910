/*
 * Opens the base source's insertion to callers, result passed on unchanged.
 */
#include "shell/kxastpar.h"

bool KxAppStrParag::InsertAt(std::int32_t n, std::string_view text) { return InsertParag(n, text); }
