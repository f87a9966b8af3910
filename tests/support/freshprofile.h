#pragma once
// Before a test forks a run of the program: the fork copies only the
// calling thread, so a child would wait for ever on the background writer
// of the program's profile (a save in the background, the profile replaced)
// that it inherited without its thread. A profile kept in a file is opened
// afresh from it: the old one's end writes what its writer still held, and
// the new one has no writer until it is asked for a save in the background.
// A profile in memory never has one, and stays.
//
// With a profile on disk, no window of the program may be open in the
// test's process then: it holds the old profile.
#include <memory>
#include <string>

#include "platform/profile.h"

namespace testing_support {

inline void OpenAppProfileAfresh() {
  const std::string path = platform::AppProfile().Path();
  if (path.empty()) return;
  // The old profile ends before the file is read again: its last save is
  // whole by then.
  platform::SetAppProfile(nullptr);
  platform::SetAppProfile(std::make_unique<platform::Profile>(path));
}

}  // namespace testing_support
