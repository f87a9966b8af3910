#pragma once
// Drives, the system's version code, the clipboard's text, mail and web
// links.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/window.h"
#include "foundation/language.h"

// The drive (such as "D:") of the CD whose volume label is `label`, or "".
std::string KxFindCdDrive(const char* label);
// The code of the Windows version table; this platform reports itself as
// the NT family, version 5.1 (code 8), fixed for the process.
int KxGetWinVersion();
// Opens a mail link to `address` (a plain address only), with a subject
// when one is given, percent-encoded so that it cannot add fields.
bool KxSendMail(const char* address, const char* subject = nullptr);
// Opens a web link; only http, https and mailto links are opened, and
// always as one argument of the opener, never through a shell.
bool KxOpenUrl(const char* link);
namespace foundation {

// The mail link KxSendMail opens (for its callers' tests).
std::string MailLink(const char* address, const char* subject);

}  // namespace foundation

// Puts text in code page 1256 on the clipboard.
bool KxSetClipboardText(platform::Window* w, const char* text);
// Puts UTF-8 text on the clipboard as it stands.
bool KxSetClipboardUtf8(platform::Window* w, std::string_view text);
// Offers UTF-8 text as the desktop's primary selection (what a middle click
// pastes elsewhere), as a program does when text is selected in it.
bool KxSetSelectedText(platform::Window* w, std::string_view text);
// The same for a selection whose text `source` builds only when another
// program asks for it (a long selection costs nothing until then).
bool KxOfferSelectedText(platform::Window* w, platform::SelectionSource source);
// The clipboard's text as the desktop holds it (UTF-8), or nothing.
std::optional<std::string> KxGetClipboardUtf8(platform::Window* w);
// The clipboard's text as the program's glyph text of `language` (see the
// source for what each keeps); a new array owned by the caller, or false.
// `latin`, when given, gets a flag per byte of the answer: a Latin letter
// (in the screen glyphs of Arabic its byte is an Arabic letter's too).
bool KxGetClipboardText(platform::Window* w, char** out, int maxLength, foundation::Language language, bool keepAll,
                        std::vector<bool>* latin = nullptr);
