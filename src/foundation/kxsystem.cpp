/*
 * Checks and prepares requests about drives, links and the clipboard, then passes them to the
 * functions held by foundation::Services; the window arguments are not used. Reading the clipboard
 * as glyph text does the most work: the text is converted to storage glyphs, its Latin letters are
 * flagged there, and Arabic goes on to screen glyphs. From then on the flags must stay parallel to
 * the bytes through filtering and cutting.
 */
#include "foundation/kxsystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "foundation/glyphtable.h"
#include "foundation/services.h"
#include "foundation/kxstrings.h"
#include "platform/openlink.h"

namespace {

// In bytes. A longer link is refused, not cut, since a shortened one could lead elsewhere.
constexpr size_t kMaxLink = 199;

}  // namespace

std::string KxFindCdDrive(const char* label) {
  if (!label) return "";
  for (const auto& v : foundation::Services::Get().volumes()) {
    using K = foundation::VolumeInfo::Kind;
    // The drive is chosen by exclusion: a volume of a kind not named here still qualifies if its
    // label matches exactly, case included.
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
  // The limit applies to the finished link, so encoding counts towards it.
  if (link.empty() || link.size() > kMaxLink) return false;
  return foundation::Services::Get().openLink(link);
}

bool KxOpenUrl(const char* link) {
  if (!link) return false;
  // Reading stops at 200 bytes, enough to show that a link is too long without scanning the rest
  // of it.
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

bool KxSetSelectedText(platform::Window*, std::string_view text) {
  return foundation::Services::Get().setSelectedText(text);
}

std::optional<std::string> KxGetClipboardUtf8(platform::Window*) {
  return foundation::Services::Get().getClipboardUtf8();
}

bool KxOfferSelectedText(platform::Window*, platform::SelectionSource source) {
  return foundation::Services::Get().offerSelectedText(std::move(source));
}

bool KxGetClipboardText(platform::Window*, char** out, int maxLength, foundation::Language language, bool keepAll,
                        std::vector<bool>* latin) {
  using foundation::Language;
  if (!out) return false;
  auto text = foundation::Services::Get().getClipboardText();
  if (!text) return false;
  // Code 1 reads the code page's one yeh (and kaf) as the text's language has it.
  std::string s = foundation::ConvertString(*text, foundation::kCodePaste, language == Language::Arabic ? 1 : 0);
  // In the storage glyphs an ASCII letter is a Latin one; the screen glyphs
  // keep each byte's place.
  std::vector<bool> letters(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    letters[i] = glyph::StorageKind(static_cast<std::uint8_t>(s[i])) == glyph::GlyphKind::Latin;
  if (language == Language::Arabic) {
    const std::string storage = s;
    s = foundation::ConvertString(s, foundation::kCodeDisplay, 0);
    // With "a\r\nb" there are four flags but three screen bytes; the loop keeps the flag of '\r'
    // and skips that of '\n', which makes three. If the lengths still differ, no letter is marked,
    // as a shifted flag would mark the wrong byte.
    if (s.size() != letters.size()) {
      // The screen glyphs make a line end one blank.
      std::vector<bool> screen;
      for (std::size_t i = 0; i < storage.size(); ++i) {
        screen.push_back(letters[i]);
        if (storage[i] == '\r' && i + 1 < storage.size() && storage[i + 1] == '\n') ++i;
      }
      letters = screen.size() == s.size() ? std::move(screen) : std::vector<bool>(s.size(), false);
    }
  }
  if (!keepAll) {
    std::string kept;
    std::vector<bool> keptLetters;
    for (std::size_t i = 0; i < s.size(); ++i) {
      auto c = static_cast<unsigned char>(s[i]);
      // Persian loses control bytes up to 23 except line ends, so a tab goes too; Arabic loses
      // bytes 190 to 222. For another language nothing is kept, and the answer is an empty text.
      bool keep = language == Language::Persian  ? (c > 23 || c == '\r' || c == '\n')
                  : language == Language::Arabic ? !(c >= 190 && c <= 222)
                                                 : false;
      if (keep) {
        kept += s[i];
        keptLetters.push_back(letters[i]);
      }
    }
    s = std::move(kept);
    letters = std::move(keptLetters);
  }
  // The limit counts bytes left after filtering; a negative one means no limit.
  if (maxLength >= 0 && s.size() > static_cast<size_t>(maxLength)) s.resize(static_cast<size_t>(maxLength));
  letters.resize(s.size());
  if (latin) *latin = std::move(letters);
  *out = KxStrDup(s.c_str());
  return true;
}
