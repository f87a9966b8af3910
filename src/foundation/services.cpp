/*
 * Fills the table of replaceable service functions with ones that forward to the platform layer.
 * Get hands out one shared table, built on first use, so a replaced entry affects later callers
 * until Reset. The functions look up the platform's profile and clipboard at the time of the call
 * and hold no reference to either.
 */
#include "foundation/services.h"

#include <utility>

#include "platform/clipboard.h"
#include "platform/openlink.h"
#include "platform/profile.h"
#include "platform/volumes.h"

namespace foundation {

namespace {

VolumeInfo::Kind KindOf(platform::VolumeKind k) {
  using K = VolumeInfo::Kind;
  switch (k) {
    case platform::VolumeKind::Fixed:
      return K::Fixed;
    case platform::VolumeKind::Removable:
      return K::Removable;
    case platform::VolumeKind::Remote:
      return K::Remote;
    case platform::VolumeKind::RamDisk:
      return K::RamDisk;
    case platform::VolumeKind::CdRom:
      return K::CdRom;
  }
  // Reached for a kind the switch does not list.
  return K::Other;
}

Services Defaults() {
  Services s;
  s.getProfileInt = [](std::string_view section, std::string_view key, int def) {
    return platform::AppProfile().GetInt(section, key, def);
  };
  s.setProfileInt = [](std::string_view section, std::string_view key, int value) {
    platform::AppProfile().WriteInt(section, key, value);
  };
  s.setClipboardText = [](std::string_view text) { return platform::SetClipboardCp1256(text); };
  s.getClipboardText = [] { return platform::GetClipboardCp1256(); };
  s.setClipboardUtf8 = [](std::string_view text) { return platform::Clipboard().SetText(text); };
  s.getClipboardUtf8 = [] { return platform::Clipboard().GetText(); };
  s.setSelectedText = [](std::string_view text) { return platform::Clipboard().SetSelectedText(text); };
  s.offerSelectedText = [](platform::SelectionSource source) {
    return platform::Clipboard().OfferSelectedText(std::move(source));
  };
  s.volumes = [] {
    std::vector<VolumeInfo> out;
    // Volumes without a drive letter are left out; letter 'D' becomes "D:".
    for (const auto& v : platform::MountedVolumes())
      if (v.drive) out.push_back({std::string(1, v.drive) + ":", v.label, KindOf(v.kind)});
    return out;
  };
  // Success means the handler was started, not that the link was shown.
  s.openLink = [](const std::string& link) { return platform::OpenLink(link) == platform::LinkResult::Started; };
  return s;
}

}  // namespace

Services& Services::Get() {
  static Services services = Defaults();
  return services;
}

void Services::Reset() {
  platform::SetAppProfile(std::make_unique<platform::Profile>());
  // Assigns into the existing table, so references obtained from Get stay valid and see the
  // defaults again.
  Get() = Defaults();
}

}  // namespace foundation
