// Opening a web link or a mail link in the user's programs with xdg-open.
// Only http, https and mailto links are passed on: a link is outside input
// and must not name a local program, a file or an option of the opener.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class LinkResult { Started, Refused, Failed };

bool IsOpenableLink(std::string_view link);

// "mailto:<address>" with "?subject=<percent-encoded subject>" when there is
// a subject; empty when the address is not a plain address.
std::string BuildMailLink(std::string_view address, std::string_view subject);

LinkResult OpenLink(std::string_view link);
LinkResult SendMail(std::string_view address, std::string_view subject);

// The program that opens links ("xdg-open"); tests put a recorder there.
void SetLinkOpener(std::string program);

}  // namespace platform
