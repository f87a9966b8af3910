// Names that stand for something other than a regular file, where a test
// needs one: a pipe (an open for reading waits for a writer forever) and a
// device node of the test's own (reads endless zero bytes, takes any write,
// as /dev/zero does), made in the test's scratch folder. A test never points
// a writer at the system's own nodes: a writer that replaced one would
// break the machine.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

namespace testing_support {

inline bool MakePipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// False where the system allows no node to be made (not root, or a
// container without the right): the test skips that case.
inline bool MakeZeroDevice(const std::string& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
}

inline bool IsPipe(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

inline bool IsDevice(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

inline bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A device node for a link of a test to lead to: the test's own at `own`
// (made like MakeZeroDevice) where nodes can be made, or else the system's
// `systemNode` when it really is a device. Empty where neither is: some
// sandboxes give /dev plain files, and a link to one would test nothing.
inline std::string DeviceToLinkTo(const std::string& own, const std::string& systemNode) {
  if (MakeZeroDevice(own)) return own;
  return IsDevice(systemNode) ? systemNode : std::string();
}

}  // namespace testing_support
