// Mounted volumes stand in for the drives of the program's world: the root
// file system is drive C:, every other real volume gets the next letter in
// mount order. A volume's label is its file-system label where the system
// knows one, otherwise the name of its mount folder.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class VolumeKind { Fixed, Removable, Remote, RamDisk, CdRom };

struct Volume {
  std::string mountFolder;  // as mounted, no trailing '/' except for the root
  std::string label;
  std::string fileSystem;  // the file-system type, e.g. "ext4", "iso9660"
  std::string device;      // the mount source, e.g. "/dev/sr0"
  VolumeKind kind = VolumeKind::Fixed;
  char drive = 0;  // 'C' for the root, then 'D', 'E', ... ; 0 past 'Z'
};

// Device path (as in the mount table) -> file-system label.
using VolumeLabels = std::map<std::string, std::string>;

// The volumes of a mount table in the format of /proc/self/mountinfo, with
// labels from `labels`. Pseudo file systems are left out. Malformed lines
// are skipped.
std::vector<Volume> ParseMountInfo(std::string_view mountInfo, const VolumeLabels& labels);

// The labels the system knows, from /dev/disk/by-label.
VolumeLabels SystemVolumeLabels();

// The volumes mounted now.
std::vector<Volume> MountedVolumes();

std::optional<Volume> FindVolumeByDrive(char drive);

// The first mounted volume, in drive order, whose label is exactly `label`
// and whose kind is `kind`.
std::optional<Volume> FindVolumeByLabel(std::string_view label, VolumeKind kind);

}  // namespace platform
