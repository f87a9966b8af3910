#pragma once
// Storage glyphs into the text the desktop clipboard holds (UTF-8). The
// clipboard of the desktop is Unicode, so the copy need not lose what code
// page 1256 cannot hold: it walks as code 38 does (numbers in reading order,
// brackets and guillemets turned, yeh with hamza as one letter, the
// kashida only where a joined letter meets a character that would not join
// it), but every letter is the text's own: the Persian yeh stays ی where the
// code page has only ي, and the glyphs that Persian and Arabic share read
// as the letter of `language` (English reads as Persian). Lines end with a
// line feed, as text on the desktop does. The code page form (code 38
// itself, lines ending in CR LF) stays for the code page file types.

#include <string>
#include <string_view>

#include "foundation/language.h"
#include "foundation/textcells.h"

namespace conv {

// `sink` is told the walk's places (foundation::SyncSink), those of the text
// before its CR LF became LF.
std::string StorageToClipboardUtf8(std::string_view storage, foundation::Language language,
                                   foundation::SyncSink* sink = nullptr);

}  // namespace conv
