#pragma once
// Code 48: letter text into print-face text with two-letter markup: face-9
// glyphs, face-10 runs ("\FA10@" glyphs "\FA9@") followed by their marks,
// and number objects for the numbered ayah sign. The twin of code 49: the
// two share the frame of letterframe.h and differ in their tables.

#include <string>
#include <string_view>

#include "convert/convfiledriver.h"
#include "convert/sharedstate.h"
#include "convert/lettertext/letterframe.h"

namespace conv {

// One character step (the 26 rules of docs/converters.md): appends its
// output, sets `backup` (0 to 3) and returns the bytes consumed (1 to 4).
// A number object holds two zero bytes; the output keeps them.
int ConvChar48(const LetterContext& ctx, std::string& out, int& backup, SharedState& shared);

// The plain step: one byte by the face-9 tables and its context.
int MapPlain48(unsigned char c, unsigned char n1, unsigned char n2, unsigned char n3, std::string& out,
               const SharedState& shared);

// Up to four glyphs for one or two stacked marks, given by their index in
// the mark list (-1: none).
void ComposeMarks48(int first, int second, std::string& out);

// The mark-list index of `b`, -1 for a byte that is no mark of code 48.
int MarkIndex48(unsigned char b);

// A whole string; returns the bytes written (zero bytes included).
int ConvString48(std::string_view source, std::string& destination, SharedState& shared);

// A whole file (the file driver of code 48): "\FA0@" first, then the text
// with its verbatim blocks; `args.progress`, when set, is called once per
// 1000 bytes.
ConvFileStatus ConvFile48(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared);

}  // namespace conv
