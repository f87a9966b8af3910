#pragma once
// What the language base and the global functions need from the layers
// around them: integer profile values, the clipboard's text in code page
// 1256, mounted volumes and the link opener. Each is a replaceable entry
// that the application points at the platform's own service at start-up;
// the defaults keep tests self-contained (an in-memory profile, an empty
// clipboard, no volumes, no opener).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KxVolumeInfo {
    std::string drive;  // "D:"
    std::string label;
    enum class Kind { Fixed, Removable, Remote, RamDisk, CdRom, Other } kind = Kind::Other;
};

struct KxServices {
    std::function<int(std::string_view section, std::string_view key, int def)> getProfileInt;
    std::function<void(std::string_view section, std::string_view key, int value)> setProfileInt;
    std::function<bool(std::string_view cp1256)> setClipboardText;
    std::function<std::optional<std::string>()> getClipboardText;
    std::function<std::vector<KxVolumeInfo>()> volumes;
    // Opens one link with the desktop's handler; the link is passed as a
    // single argument, never through a shell.
    std::function<bool(const std::string& link)> openLink;

    static KxServices& Get();
    // Back to the self-contained defaults.
    static void Reset();
};
