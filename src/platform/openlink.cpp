/*
 * Starts the user's opener program on a link once the link has passed a check of its form.
 * SendMail builds a mailto link and goes through OpenLink, so both ways in meet the same check.
 * The opener's name is one shared string that SetLinkOpener replaces for later calls.
 */
#include "platform/openlink.h"

#include "platform/nocase.h"
#include "platform/spawn.h"

#include <cctype>

namespace platform {
namespace {

std::string& Opener() {
  static std::string opener = "xdg-open";
  return opener;
}

// Leaving out '?', '&' and '%' keeps an address from adding header fields to the mail link.
bool IsAddressChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+' || c == '@';
}

}  // namespace

bool IsOpenableLink(std::string_view link) {
  for (char c : link) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  if (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://")) return link.size() > link.find("//") + 2;
  return StartsWithNoCase(link, "mailto:") && link.size() > 7;
}

std::string BuildMailLink(std::string_view address, std::string_view subject) {
  const size_t at = address.find('@');
  if (address.empty() || at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return {};
  for (char c : address) {
    if (!IsAddressChar(c)) return {};
  }
  std::string link = "mailto:" + std::string(address);
  if (!subject.empty()) {
    constexpr char hex[] = "0123456789ABCDEF";
    link += "?subject=";
    for (unsigned char c : subject) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        link += static_cast<char>(c);
      } else {
        link += '%';
        // The high four bits come first, so '&' (0x26) becomes %26.
        link += hex[c >> 4];
        link += hex[c & 15];
      }
    }
  }
  return link;
}

LinkResult OpenLink(std::string_view link) {
  if (!IsOpenableLink(link)) return LinkResult::Refused;
  return SpawnDetached({Opener(), std::string(link)}) ? LinkResult::Started : LinkResult::Failed;
}

LinkResult SendMail(std::string_view address, std::string_view subject) {
  const std::string link = BuildMailLink(address, subject);
  return link.empty() ? LinkResult::Refused : OpenLink(link);
}

void SetLinkOpener(std::string program) { Opener() = std::move(program); }

}  // namespace platform
