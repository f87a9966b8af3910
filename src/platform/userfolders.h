// The user's own folders: where the profile and the research folder live by
// default, how the program makes its folders, and how it learns that a
// folder takes new files. Every default comes from one home, so the
// profile and the marks never part ways; a user without a home gets no
// default at all rather than a folder other users can read.
#pragma once

#include <string>

namespace platform {

// $HOME when it is an absolute path, else the home the password database
// gives; empty when neither is known.
std::string HomeFolder();
// $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_STATE_HOME when absolute, else
// ~/.config, ~/.local/share and ~/.local/state; empty without a home.
std::string ConfigHome();
std::string DataHome();
std::string StateHome();

// Creates every missing folder of `path` (a Linux path) readable by the
// user alone (0700): the profile and the marks are nobody else's. Folders
// that exist keep their modes. True when `path` is a folder afterwards.
bool CreatePrivateFolders(const std::string& path);

// Whether a new file can be made in `folder`: a probe file under a name
// nobody can guess, created exclusively (never through a link someone
// planted), removed at once.
bool FolderTakesFiles(const std::string& folder);

// A short name for `folder` (16 hex digits of a digest of its path, links
// resolved and `.` and `..` worked out, so that two spellings of one folder
// agree): what the program keeps for a folder in a place several of them
// share, such as the lock and the kept notes' facts of each profile's
// folder, goes under it. Two folders all but never share one.
std::string FolderTag(const std::string& folder);

}  // namespace platform
