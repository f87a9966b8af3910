/*
 * Holds the one table of service functions that callers share, filled at first use with defaults
 * that need no platform. The integer profile entries work on a map in memory; the others report
 * failure or nothing.
 */
#include "foundation/kxservices.h"

#include <map>

namespace {
std::map<std::string, int, std::less<>>& MemoryProfile() {
    static std::map<std::string, int, std::less<>> values;
    return values;
}

std::string Key(std::string_view section, std::string_view key) {
    return std::string(section) + '\\' + std::string(key);
}

KxServices Defaults() {
    KxServices s;
    s.getProfileInt = [](std::string_view section, std::string_view key, int def) {
        auto it = MemoryProfile().find(Key(section, key));
        return it == MemoryProfile().end() ? def : it->second;
    };
    s.setProfileInt = [](std::string_view section, std::string_view key, int value) {
        MemoryProfile()[Key(section, key)] = value;
    };
    s.setClipboardText = [](std::string_view) { return false; };
    s.getClipboardText = [] { return std::optional<std::string>(); };
    s.volumes = [] { return std::vector<KxVolumeInfo>(); };
    s.openLink = [](const std::string&) { return false; };
    return s;
}
}  // namespace

KxServices& KxServices::Get() {
    static KxServices services = Defaults();
    return services;
}

void KxServices::Reset() {
    // The default profile functions share this map, so replacing the table alone would leave old
    // values readable. The table is assigned in place, which keeps references from Get valid.
    MemoryProfile().clear();
    Get() = Defaults();
}
