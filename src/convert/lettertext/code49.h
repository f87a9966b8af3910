#pragma once
// Code 49: letter text into the faces of the two-letter markup: face-9
// glyphs, runs of faces 10 and 11 for what face 9 lacks, number ornaments
// in face 11, the markup passing through. The twin of code 48: the two
// share the frame of letterframe.h and differ in their tables.

#include <string>
#include <string_view>

#include "convert/convfiledriver.h"
#include "convert/sharedstate.h"
#include "convert/lettertext/code49tables.h"
#include "convert/lettertext/letterframe.h"

namespace conv {

// One character step (the 26 rules of docs/converters.md): appends its
// output, sets `backup` (0, 1, 2, 13 or 14) and returns the bytes consumed.
// The first step of every conversion selects face 9 and consumes nothing.
int ConvChar49(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared);

// The plain step: one or two face-9 glyphs (none for a paragraph mark).
int ConvCharPlain49(unsigned char p1, unsigned char c, unsigned char n1, unsigned char n2, unsigned char n3,
                    std::string& out, const SharedState& shared);

// A whole string; returns the bytes written.
int ConvString49(std::string_view source, std::string& destination, SharedState& shared);

// A whole file, with its verbatim blocks (the file driver of code 49; it
// takes no options and has no progress bar).
ConvFileStatus ConvFile49(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);

// Rule 20, the key-mark families, in two parts around rule 21 (see
// code49keys.cpp). `pending` receives the back-up of a prefix whose key
// matched when no family converts the letter.
enum class FamilyPart { First, Second };
int KeyFamilies49(FamilyPart part, const LetterContext& ctx, std::string& out, int& backup, int& pending, bool joined);

}  // namespace conv
