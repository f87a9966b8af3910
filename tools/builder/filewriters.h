#pragma once
#include <string>
#include <vector>

#include "librarylayout.h"

namespace builder {

// The steps that write the library's numbered data files, in order. The
// texts step writes files 79, 80, 8 and the container 81, filling the
// layout's text offsets; the later steps read them.
std::vector<WriterStep> StandardWriterSteps(Layout* layout);

// Full name of data file n inside a DATA folder.
std::string DataFilePath(const std::string& data_folder, int number);
bool WriteFile(const std::string& path, const std::string& bytes, std::string* error);

// A paragraph-indexed text file: count, longest length, 6-byte entries, texts.
std::string ParagraphIndexedFile(const std::vector<std::string>& paragraphs);

}  // namespace builder
