/*
 * Turns the Linux mount table into a list of volumes with kinds, labels and drive letters.
 * MountedVolumes reads the table and the label links, ParseMountInfo builds the list from that
 * text alone, and what isn't a folder is then dropped. Letters are given by position, so
 * AssignDrives must run again after each change to the list. Nothing is cached: each lookup by
 * drive or label reads the system again, and a letter can change as volumes come and go.
 */
#include "platform/volumes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array kPseudoFileSystems = {
    "proc",        "sysfs",      "devtmpfs", "devpts",   "cgroup",    "cgroup2",         "securityfs",  "pstore",
    "bpf",         "debugfs",    "tracefs",  "mqueue",   "hugetlbfs", "configfs",        "fusectl",     "autofs",
    "binfmt_misc", "rpc_pipefs", "nsfs",     "efivarfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "squashfs"};
constexpr std::array kRemoteFileSystems = {"nfs",        "nfs4", "cifs", "smb3", "smbfs",    "sshfs",
                                           "fuse.sshfs", "9p",   "afs",  "ceph", "glusterfs"};
constexpr std::array kCdFileSystems = {"iso9660", "udf"};

// Comparing a string_view with a C string compares the text, not the pointers.
template <size_t N>
bool OneOf(std::string_view value, const std::array<const char*, N>& set) {
  return std::any_of(set.begin(), set.end(), [&](const char* s) { return value == s; });
}

// Mount tables write blanks, tabs, newlines and backslashes as \ooo.
std::string DecodeOctal(std::string_view text) {
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The length check comes first so that an escape cut off at the end is copied as it stands. In
    // "\040" the digits give 0 * 64 + 4 * 8 + 0 = 32, a blank.
    if (text[i] == '\\' && i + 3 < text.size() && octal(text[i + 1]) && octal(text[i + 2]) && octal(text[i + 3])) {
      out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += text[i];
  }
  return out;
}

// udev writes unsafe bytes of a label as \xNN.
std::string DecodeHex(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hex(text[i + 2]) >= 0 &&
        hex(text[i + 3]) >= 0) {
      // For example, "\x20" gives 2 * 16 + 0 = 32, a blank.
      out += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
      i += 3;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Runs of blanks yield no empty fields. The results are views into line and are valid only as long
// as its text.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The file system is tested before the folder, so a disc mounted under /media/ is CdRom and not
// Removable, and a network share under /mnt/ is Remote.
VolumeKind KindOf(std::string_view fileSystem, std::string_view mountFolder) {
  if (OneOf(fileSystem, kCdFileSystems)) return VolumeKind::CdRom;
  if (OneOf(fileSystem, kRemoteFileSystems)) return VolumeKind::Remote;
  if (fileSystem == "tmpfs" || fileSystem == "ramfs") return VolumeKind::RamDisk;
  if (mountFolder.starts_with("/media/") || mountFolder.starts_with("/run/media/") || mountFolder.starts_with("/mnt/"))
    return VolumeKind::Removable;
  return VolumeKind::Fixed;
}

// "/media/usb" gives "usb", and "/" gives an empty name.
std::string FolderName(const std::string& folder) {
  size_t slash = folder.find_last_of('/');
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

// Moves the root to the front and keeps the others in their order, then letters them from D. After
// Z, which is the 23rd volume besides the root, the rest get 0.
void AssignDrives(std::vector<Volume>& volumes) {
  std::stable_partition(volumes.begin(), volumes.end(), [](const Volume& v) { return v.mountFolder == "/"; });
  char next = 'D';
  for (auto& volume : volumes) {
    if (volume.mountFolder == "/")
      volume.drive = 'C';
    else
      volume.drive = next <= 'Z' ? next++ : 0;
  }
}

}  // namespace

std::vector<Volume> ParseMountInfo(std::string_view mountInfo, const VolumeLabels& labels) {
  std::vector<Volume> volumes;
  std::vector<std::string> seen;
  while (!mountInfo.empty()) {
    size_t end = mountInfo.find('\n');
    std::string_view line = mountInfo.substr(0, end);
    mountInfo.remove_prefix(end == std::string_view::npos ? mountInfo.size() : end + 1);

    // id parent major:minor root mount-point options [optional...] - type source super-options
    auto fields = SplitFields(line);
    // The number of optional fields varies, so the file-system type and source are found by the
    // lone dash before them. The check below guarantees that fields[4], dash[1] and dash[2] exist.
    auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
    if (fields.size() < 6 || dash == fields.end() || fields.end() - dash < 3) continue;
    Volume volume;
    // Decoding must follow the split, or a blank inside a folder name would break it into two
    // fields.
    volume.mountFolder = DecodeOctal(fields[4]);
    volume.fileSystem = DecodeOctal(dash[1]);
    volume.device = DecodeOctal(dash[2]);
    if (volume.mountFolder.empty() || volume.mountFolder[0] != '/') continue;
    // The root is kept whatever its file system, even one on the pseudo list such as squashfs. The
    // folder tests catch mounts whose type is not on that list, such as a tmpfs on /dev/shm.
    const bool root = volume.mountFolder == "/";
    if (!root && (OneOf(volume.fileSystem, kPseudoFileSystems) || volume.mountFolder.starts_with("/proc/") ||
                  volume.mountFolder.starts_with("/sys/") || volume.mountFolder.starts_with("/dev/")))
      continue;
    // A folder mounted over keeps only its last mount visible.
    auto again = std::find(seen.begin(), seen.end(), volume.mountFolder);
    if (again != seen.end()) {
      auto old = std::find_if(volumes.begin(), volumes.end(),
                              [&](const Volume& v) { return v.mountFolder == volume.mountFolder; });
      // The older entry is removed and the new one goes to the end, so the letter follows the
      // position of the last mount.
      if (old != volumes.end()) volumes.erase(old);
    } else {
      seen.push_back(volume.mountFolder);
    }
    volume.kind = root ? VolumeKind::Fixed : KindOf(volume.fileSystem, volume.mountFolder);
    auto label = labels.find(volume.device);
    // A root without a known label ends up with an empty one, as its folder has no name.
    volume.label = label != labels.end() ? label->second : FolderName(volume.mountFolder);
    volumes.push_back(std::move(volume));
  }

  AssignDrives(volumes);
  return volumes;
}

VolumeLabels SystemVolumeLabels() {
  VolumeLabels labels;
  const std::string folder = "/dev/disk/by-label/";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return labels;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The entries are links named after the label. Resolving them gives the device path, which is
    // the key ParseMountInfo looks up; realpath allocates the result, so it must be freed here. If
    // two labels lead to one device, the last one read wins.
    char* target = ::realpath((folder + name).c_str(), nullptr);
    if (target) {
      labels[target] = DecodeHex(name);
      std::free(target);
    }
  }
  ::closedir(dir);
  return labels;
}

std::vector<Volume> MountedVolumes() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  // If the table can't be read, the text stays empty and so does the list of volumes.
  text << in.rdbuf();
  auto volumes = ParseMountInfo(text.str(), SystemVolumeLabels());
  // Files mounted over files (as containers do with /etc/hosts) are no drives.
  std::erase_if(volumes, [](const Volume& v) {
    struct stat st;
    return ::stat(v.mountFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
  });
  // Dropping entries leaves gaps in the letters given by ParseMountInfo; this closes them.
  AssignDrives(volumes);
  return volumes;
}

// The letter must be upper case, as assigned: 'd' finds nothing.
std::optional<Volume> FindVolumeByDrive(char drive) {
  for (auto& volume : MountedVolumes()) {
    if (volume.drive == drive) return volume;
  }
  return std::nullopt;
}

std::optional<Volume> FindVolumeByLabel(std::string_view label, VolumeKind kind) {
  for (auto& volume : MountedVolumes()) {
    if (volume.kind == kind && volume.label == label) return volume;
  }
  return std::nullopt;
}

}  // namespace platform
