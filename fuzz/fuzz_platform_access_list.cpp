// The access list of a file a save replaces, as the kernel hands it over
// (the attribute system.posix_acl_access): read for the rights its owning
// group had, when the new file cannot keep the list, and narrowed to its
// owner's while the new file is written; and a folder's default list
// (system.posix_acl_default), read for the list a new file gets.
#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzzing.h"
#include "platform/fileattributes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const unsigned low = input.TakeByte();
  const mode_t mode = static_cast<mode_t>(low | input.TakeByte() << 8) & 07777;
  const mode_t without = platform::ModeWithoutAccessList(mode, input.Rest());
  // The group gets no right it lacked, and nothing else changes.
  FUZZ_CHECK((without & ~mode) == 0);
  FUZZ_CHECK((without & ~mode_t{S_IRWXG}) == (mode & ~mode_t{S_IRWXG}));
  // Narrowed lists keep their size (the room they take) and give nothing
  // the list did not.
  const std::string list(input.Rest());
  const std::string owners = platform::ListForOwnerAlone(list);
  FUZZ_CHECK(owners.size() == list.size());
  const std::string made = platform::AccessListForNewFile(list, mode);
  FUZZ_CHECK(made.empty() || made.size() == list.size());
  for (std::size_t at = 4; made.size() == list.size() && at + 8 <= made.size(); at += 8)
    FUZZ_CHECK((made[at + 2] & ~list[at + 2]) == 0 && (owners[at + 2] & ~list[at + 2]) == 0);
  return 0;
}

void WriteSeeds(fuzzing::Seeds& seeds) {
  // A version, then entries of a tag, the rights and an id, little-endian.
  const auto list = [](std::initializer_list<int> entries) {
    std::string bytes("\x02\x00\x00\x00", 4);
    for (const int tagAndRights : entries) {
      bytes += static_cast<char>(tagAndRights >> 8);
      bytes += '\0';
      bytes += static_cast<char>(tagAndRights & 7);
      bytes += '\0';
      bytes += std::string(4, '\xFF');
    }
    return bytes;
  };
  for (const std::string& bytes : {list({0x106, 0x206, 0x404, 0x1006, 0x2000}), list({0x107, 0x405, 0x2001}),
                                   list({0x106, 0x2004}), std::string("\x02\x00\x00", 3), std::string()})
    seeds.Add(std::string("\xB4\x01", 2) + bytes);  // mode 0664
}
