#include "foundation/kxsystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/services.h"
#include "foundation/kxstrings.h"
#include "platform/openlink.h"

namespace {

constexpr size_t kMaxLink = 199;

}  // namespace

std::string KxFindCdDrive(const char* label) {
  if (!label) return "";
  for (const auto& v : foundation::Services::Get().volumes()) {
    using K = foundation::VolumeInfo::Kind;
    if (v.kind == K::Fixed || v.kind == K::Removable || v.kind == K::Remote || v.kind == K::RamDisk) continue;
    if (v.label == label) return v.drive.substr(0, 2);
  }
  return "";
}

int KxGetWinVersion() {
  static const int code = 8;
  return code;
}

std::string foundation::MailLink(const char* address, const char* subject) {
  return platform::BuildMailLink(address ? address : "", subject ? subject : "");
}

bool KxSendMail(const char* address, const char* subject) {
  std::string link = foundation::MailLink(address, subject);
  if (link.empty() || link.size() > kMaxLink) return false;
  return foundation::Services::Get().openLink(link);
}

bool KxOpenUrl(const char* link) {
  if (!link) return false;
  std::string s(link, strnlen(link, kMaxLink + 1));
  if (s.empty() || s.size() > kMaxLink) return false;
  if (!platform::IsOpenableLink(s)) return false;
  return foundation::Services::Get().openLink(s);
}

bool KxSetClipboardText(platform::Window*, const char* text) {
  if (!text) return false;
  return foundation::Services::Get().setClipboardText(text);
}

bool KxSetClipboardUtf8(platform::Window*, std::string_view text) {
  return foundation::Services::Get().setClipboardUtf8(text);
}

bool KxGetClipboardText(platform::Window*, char** out, int maxLength, foundation::Language language, bool keepAll) {
  using foundation::Language;
  if (!out) return false;
  auto text = foundation::Services::Get().getClipboardText();
  if (!text) return false;
  // Code 1 reads the code page's one yeh (and kaf) as the text's language has it.
  std::string s = foundation::ConvertString(*text, foundation::kCodePaste, language == Language::Arabic ? 1 : 0);
  if (language == Language::Arabic) s = foundation::ConvertString(s, foundation::kCodeDisplay, 0);
  if (!keepAll) {
    std::string kept;
    for (char ch : s) {
      auto c = static_cast<unsigned char>(ch);
      bool keep = language == Language::Persian  ? (c > 23 || c == '\r' || c == '\n')
                  : language == Language::Arabic ? !(c >= 190 && c <= 222)
                                                 : false;
      if (keep) kept += ch;
    }
    s = std::move(kept);
  }
  if (maxLength >= 0 && s.size() > static_cast<size_t>(maxLength)) s.resize(static_cast<size_t>(maxLength));
  *out = KxStrDup(s.c_str());
  return true;
}
