#pragma once
// The whole-string and whole-file drivers of the run-time codes in the
// code table's one form: each reads the string conversion's arguments
// (a4, a5, a6) or the file conversion's (option, state, index mode,
// progress) as its code defines them.

#include <string>
#include <string_view>

#include "convert/convfiledriver.h"
#include "convert/sharedstate.h"

namespace conv {

int StringDriver28(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);
// a4: the digit variant; a5: the ASCII pass-through.
int StringDriver46(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);
int StringDriver47(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);
int StringDriver48(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);
int StringDriver49(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);
int StringDriver50(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);
// a4, a5: the initial Arabic and English flags; the language switches
// inside the text do not reach the caller's flags.
int StringDriver52(std::string_view source, std::string& destination, int a4, int a5, int a6, SharedState& shared);

// An MLS file: its header checked, its text converted.
ConvFileStatus FileDriver28(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);
ConvFileStatus FileDriver46(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);
ConvFileStatus FileDriver47(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);
ConvFileStatus FileDriver50(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);
ConvFileStatus FileDriver52(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);

}  // namespace conv
