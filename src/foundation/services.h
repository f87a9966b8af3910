#pragma once
// What the language base and the global functions need from the platform:
// integer profile values, the clipboard's text (code page 1256 or UTF-8), mounted
// volumes and the link opener. The defaults are the platform's own
// services; each entry can be replaced (tests record or feed them).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"

namespace foundation {

struct VolumeInfo {
  std::string drive;  // "D:"
  std::string label;
  enum class Kind { Fixed, Removable, Remote, RamDisk, CdRom, Other } kind = Kind::Other;
};

struct Services {
  std::function<int(std::string_view section, std::string_view key, int def)> getProfileInt;
  std::function<void(std::string_view section, std::string_view key, int value)> setProfileInt;
  std::function<bool(std::string_view cp1256)> setClipboardText;
  // The clipboard's own text, for a copy that holds more than the code page.
  std::function<bool(std::string_view utf8)> setClipboardUtf8;
  // The desktop's primary selection (UTF-8): what the user selected last.
  std::function<bool(std::string_view utf8)> setSelectedText;
  // The same, its text built only when another program asks for it.
  std::function<bool(platform::SelectionSource source)> offerSelectedText;
  std::function<std::optional<std::string>()> getClipboardText;
  // The clipboard's own text, for a paste that keeps what the code page
  // lacks.
  std::function<std::optional<std::string>()> getClipboardUtf8;
  std::function<std::vector<VolumeInfo>()> volumes;
  // Opens one link with the desktop's handler; the link is passed as a
  // single argument, never through a shell.
  std::function<bool(const std::string& link)> openLink;

  static Services& Get();
  // Back to the platform's services, with a fresh in-memory profile.
  static void Reset();
};

}  // namespace foundation
