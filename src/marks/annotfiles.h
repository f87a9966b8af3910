// Writing the annotation texts of "TvAntDat.cdf" and compacting the two
// annotation files. Every change replaces a whole file atomically, and a
// text is written before the address record that names it, so the address
// file never points at text that is not there. The compaction rewrites both
// files; it writes the new pair beside the old one with a commit note and
// only then renames them into place, and whatever start comes next finishes
// a commit whose note exists or discards new files that have none: a crash
// at any moment leaves a matching pair.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "marks/kxanotdata.h"

namespace marks {

inline constexpr char kAnnotTextName[] = "TvAntDat.cdf";

// The text file that lies beside the address file `addressPath`.
std::string AnnotTextPathBeside(const std::string& addressPath);

// Files `text` (cut to 9,999 bytes, then a NUL) as the text of `record`:
// over the record's own range when the new text fits in it, else at the end
// of the file. `record` takes its new offset and length only when the file
// was written; false (and nothing changed) when the file could not be read
// or replaced.
bool WriteAnnotText(const std::string& textPath, std::string_view text, KxAnotData& record);

// The new files of a compaction and its commit note, beside their targets.
std::string PendingPathOf(const std::string& path);
std::string CommitNotePath(const std::string& addressPath);

enum class CompactResult { Nothing, Done, Failed };
// Puts the texts back to back in record order and drops the bytes no record
// names; deletes the text file when no record has a text and both files
// when no record is left. Nothing when a file is missing or both are
// already compact; Failed (both files as they were) when a file cannot be
// read or the new pair not written. `afterStep` (tests only) is told after
// each step that changes the folder, numbered from 1.
CompactResult CompactAnnotFiles(const std::string& textPath, const std::string& addressPath,
                                const std::function<void(int step)>& afterStep = {});

// What a compaction that was cut off left: with its commit note, the new
// files still waiting are renamed into place; without one, they are removed.
void FinishAnnotCompaction(const std::string& textPath, const std::string& addressPath);

}  // namespace marks
