/*
 * Remembers the name of each temporary file it creates and unlinks them in the destructor, so a
 * returned name is good only while the manager lives.
 */
#include "foundation/kxtempfile.h"

#include "platform/tempfiles.h"

#include <unistd.h>

KxTempFile::KxTempFile(std::string_view prefix) : prefix_(prefix), folder_(platform::TempFolder()) {}

KxTempFile::~KxTempFile() {
  for (const auto& name : names_) ::unlink(name.c_str());  // a file already gone is fine
}

std::optional<std::string> KxTempFile::NewFileName() {
  auto name = platform::CreateTempFile(folder_, prefix_);
  if (name) names_.push_back(*name);
  return name;
}
