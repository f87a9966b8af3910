/*
 * Adapts the converters to the two shared call forms, one for strings and one for files. Unnamed
 * parameters are those a code ignores; the rest are turned into the enum, language or flag its
 * converter takes, and the converter's result is returned unchanged. Where SharedState is passed
 * on, it is the caller's own object, and no function here resets it.
 */
#include "convert/stringdrivers.h"

#include "convert/code46.h"
#include "convert/code47.h"
#include "convert/lettertext/code48.h"
#include "convert/lettertext/code49.h"
#include "convert/code50/code50.h"
#include "convert/code52.h"
#include "convert/convmls.h"
#include "convert/runtimetables.h"

namespace conv {

// The state parameter is unnamed, so an MLS string neither reads nor changes the joining flags the
// other codes share.
int StringDriver28(std::string_view source, std::string& destination, int a4, int, int, SharedState&) {
  return ConvStringMls(source, destination, LanguageOf(a4));
}
// The converter takes the two switches in the reverse order of a4 and a5: a4 = 0 with a5 = 1 means
// pass-through On and digit variant Off. Any nonzero value counts as on.
int StringDriver46(std::string_view source, std::string& destination, int a4, int a5, int, SharedState& shared) {
  return ConvString46(source, destination, a5 ? AsciiPassThrough::On : AsciiPassThrough::Off,
                      a4 ? DigitVariant::On : DigitVariant::Off, shared);
}
int StringDriver47(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString47(source, destination, shared);
}
int StringDriver48(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString48(source, destination, shared);
}
int StringDriver49(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString49(source, destination, shared);
}
int StringDriver50(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString50(source, destination, shared);
}
// The converter takes pointers to the flags, and these point at this call's by-value copies.
int StringDriver52(std::string_view source, std::string& destination, int a4, int a5, int, SharedState& shared) {
  return ConvString52(source, destination, &a4, &a5, shared);
}

// ConvFileMls gets no progress argument, so the ticks are issued beforehand, from the input size
// alone.
ConvFileStatus FileDriver28(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState&) {
  ConvTickPerWindow(input.size(), args.progress);
  return ConvFileMls(input, output, LanguageOf(args.option));
}
// Here option plays the part a4 has for strings, and state that of a5.
ConvFileStatus FileDriver46(std::string_view input, std::string& output, const ConvFileArgs& args,
                            SharedState& shared) {
  return ConvFile46(input, output, args.state ? AsciiPassThrough::On : AsciiPassThrough::Off,
                    args.option ? DigitVariant::On : DigitVariant::Off, shared);
}
ConvFileStatus FileDriver47(std::string_view input, std::string& output, const ConvFileArgs&, SharedState& shared) {
  return ConvFile47(input, output, shared);
}
ConvFileStatus FileDriver50(std::string_view input, std::string& output, const ConvFileArgs& args,
                            SharedState& shared) {
  return ConvFile50(input, output, args.index, shared, args.progress);
}
ConvFileStatus FileDriver52(std::string_view input, std::string& output, const ConvFileArgs& args,
                            SharedState& shared) {
  // The language switches inside the file do not reach the caller's flags.
  int arabic = args.option, english = args.state;
  return ConvFile52(input, output, &arabic, &english, args.index, shared, args.progress);
}

}  // namespace conv
