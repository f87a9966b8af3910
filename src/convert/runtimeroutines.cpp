/*
 * Fits converters with differing parameters to the common call shapes the code table stores, then
 * registers them by code number. Character routines receive a ConvCall and pick from it the
 * neighbouring bytes, output and state they need. String drivers receive plain integers and file
 * drivers a ConvFileArgs, which the adapters turn into each converter's own options. The shared
 * state is passed by reference, so what a converter changes there is visible to the caller.
 */
#include "convert/runtimeroutines.h"

#include "convert/code46.h"
#include "convert/code47.h"
#include "convert/code50.h"
#include "convert/code48.h"
#include "convert/code49.h"
#include "convert/code52.h"
#include "convert/convmls.h"
#include "convert/externalroutines.h"
#include "convert/codetable.h"

namespace conv {

namespace {

// Each adapter hands its routine the part of the context its code takes.
int Call1(ConvCall& k) { return ConvImpCp1256Char1(k.site, k.out, k.state, k.shared, k.option); }
int Call38(ConvCall& k) { return ConvExpCp1256Char38(k.site, k.out, k.state, k.shared, k.option); }
// Dereferences k.state, so a caller of code 76 must supply a state word; code 78 needs one too.
int Call76(ConvCall& k) { return ConvPlainChar76(k.site.C(), k.site.N(1), k.out, *k.state); }
int Call77(ConvCall& k) { return ConvMapChar77(k.site.C(), k.site.N(1), k.out, 1); }
// The last argument is fixed at 0, and k.option is not passed on.
int Call78(ConvCall& k) { return ConvEditChar78(k.site.P(1), k.site.C(), k.site.N(1), k.out, *k.state, 0); }

int Call61(ConvCall& k) { return ConvExpFarChar61(k.site, k.site.N(1), k.out, k.shared); }
// Takes two bytes on either side of the current one, and of the shared state only the font number.
int Call64(ConvCall& k) {
  return ConvFontChar64(k.site.P(2), k.site.P(1), k.site.C(), k.site.N(1), k.site.N(2), k.out, k.shared.fontNumber);
}
int Call73(ConvCall& k) { return ConvExpFarChar73(k.site, k.site.N(1), k.out, k.shared); }

// The three integers and the shared state go unused; the signature is there to match the other
// string drivers.
int Drive28(std::string_view source, std::string& destination, int, int, int, SharedState&) {
  return ConvStringMls(source, destination);
}
// The flags cross over: a5 chooses the ASCII pass-through and a4 the digits. With a4 = 1 and a5 =
// 0, pass-through is off and the digit variant on.
int Drive46(std::string_view source, std::string& destination, int a4, int a5, int, SharedState& shared) {
  return ConvString46(source, destination, a5 ? AsciiPassThrough::On : AsciiPassThrough::Off,
                      a4 ? DigitVariant::On : DigitVariant::Off, shared);
}
int Drive47(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString47(source, destination, shared);
}
int Drive50(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString50(source, destination, shared);
}
int Drive52(std::string_view source, std::string& destination, int a4, int a5, int, SharedState& shared) {
  // The language switches inside the text do not reach the caller's flags.
  return ConvString52(source, destination, &a4, &a5, shared);
}

// args.state plays the part of a5 in Drive46 and args.option that of a4, so both routes must keep
// the same pairing.
ConvFileStatus File46(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared) {
  return ConvFile46(input, output, args.state ? AsciiPassThrough::On : AsciiPassThrough::Off,
                    args.option ? DigitVariant::On : DigitVariant::Off, shared);
}
ConvFileStatus File47(std::string_view input, std::string& output, const ConvFileArgs&, SharedState& shared) {
  return ConvFile47(input, output, shared);
}
// Only the index and the progress member are handed on; the state and option words have no effect
// on code 50.
ConvFileStatus File50(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared) {
  return ConvFile50(input, output, args.index, shared, args.progress);
}
ConvFileStatus File52(std::string_view input, std::string& output, const ConvFileArgs& args, SharedState& shared) {
  // The language switches inside the file do not reach the caller's flags.
  int arabic = args.option, english = args.state;
  return ConvFile52(input, output, &arabic, &english, args.index, shared, args.progress);
}

int Drive48(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString48(source, destination, shared);
}
int Drive49(std::string_view source, std::string& destination, int, int, int, SharedState& shared) {
  return ConvString49(source, destination, shared);
}

}  // namespace

// The numbers must agree with the codes the table's rows use. Codes 46 to 50 and 52, where listed
// here, get both a string and a file driver, code 28 a string driver only, and the other codes a
// character routine.
void RegisterRuntimeRoutines(CodeTable& table) {
  table.Register(1, Call1);
  table.Register(38, Call38);
  table.Register(61, Call61);
  table.Register(64, Call64);
  table.Register(73, Call73);
  table.Register(76, Call76);
  table.Register(77, Call77);
  table.Register(78, Call78);
  table.RegisterStringDriver(28, Drive28);
  table.RegisterStringDriver(46, Drive46);
  table.RegisterStringDriver(47, Drive47);
  table.RegisterStringDriver(50, Drive50);
  table.RegisterStringDriver(52, Drive52);
  table.RegisterStringDriver(48, Drive48);
  table.RegisterStringDriver(49, Drive49);
  table.RegisterFileDriver(46, File46);
  table.RegisterFileDriver(47, File47);
  table.RegisterFileDriver(50, File50);
  table.RegisterFileDriver(52, File52);
  // Registered without an adapter, since the parameters of ConvFile48 and ConvFile49 already fit a
  // file driver.
  table.RegisterFileDriver(48, ConvFile48);
  table.RegisterFileDriver(49, ConvFile49);
}

}  // namespace conv
