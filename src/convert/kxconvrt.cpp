/*
 * Converts a whole text by a code's table row: a plain copy, one call to a string driver, or a
 * walk that calls a routine position by position. The walk handles control sequences itself where
 * the row asks for it, and collects each step's output before appending it. The routines share
 * state_, which is reset for each accepted, non-empty string conversion but not for
 * single-position calls.
 */
#include "convert/kxconvrt.h"

#include <algorithm>

#include "convert/controlsequence.h"
#include "convert/convbytes.h"
#include "convert/markupwalk.h"

namespace {

// A routine may give back a position (result 0) after dropping a run; it
// gets it again, but a routine that never advances cannot hold the walk.
constexpr int kMaxRetries = 2;

}  // namespace

KxConverter::KxConverter(const conv::CodeTable& table) : table_(table) {}

KxConverter& KxConverter::Program() {
  static KxConverter converter;
  return converter;
}

int KxConverter::Convert(std::string_view source, std::string& destination, int code, int a4, int a5, int a6) {
  return ConvertString(source, destination, code, a4, a5, a6);
}

std::string KxConverter::Convert(std::string_view source, int code, int a4, int a5, int a6) {
  std::string destination;
  ConvertString(source, destination, code, a4, a5, a6);
  return destination;
}

int KxConverter::ConvertString(std::string_view source, std::string& destination, int code, int a4, int a5, int a6) {
  // The destination is emptied before the source is read, so the source must not be a view of it.
  destination.clear();
  source = source.substr(0, source.find('\0'));
  // This comes before the test for empty text, so a refused code gives kConvRefused even when
  // there is nothing to convert.
  if (!table_.Converts(code)) return kConvRefused;
  if (source.empty()) return 0;
  state_.Reset(true);
  const conv::CodeRow& row = table_.Row(code);
  switch (row.kind) {
    case conv::CodeKind::PlainCopy:
      destination.assign(source);
      return static_cast<int>(destination.size());
    case conv::CodeKind::StringDriver:
      return row.string(source, destination, a4, a5, a6, state_);
    case conv::CodeKind::Walked:
      break;
  }
  return Walk(source, destination, row, a4, a5, a6);
}

int KxConverter::Walk(std::string_view source, std::string& destination, const conv::CodeRow& row, int a4, int a5,
                      int a6) {
  using conv::Controls;
  const bool translated = row.controls == Controls::TranslatedPlain || row.controls == Controls::TranslatedPrint;
  conv::MarkupWalk walk(row.controls == Controls::TranslatedPrint ? conv::MarkupWalk::Target::PrintMarkup
                                                                  : conv::MarkupWalk::Target::PlainText);
  int stateWord = a5;
  std::string work;
  std::size_t pos = 0;
  int retries = 0;
  while (pos < source.size()) {
    // While the run buffer holds something, the output lags behind the input and the two positions
    // do not match, so the sink is told nothing.
    if (sync_ && state_.runBuffer.Empty()) sync_->Sync(pos, destination.size());
    const std::size_t control = conv::ControlSequenceLength(source, pos);
    if (row.controls == Controls::CopiedWithFont && control > 0) {
      const char letter = source[pos + 1];
      if (letter == 'E') state_.fontNumber = 0;
      if (letter == 'i' && control == 3) state_.fontNumber = static_cast<unsigned char>(source[pos + 2]);
      destination.append(source.substr(pos, control));
      pos += control;
      continue;
    }
    work.clear();
    std::size_t step = 0;
    if (translated && control > 0) {
      step = walk.Translate(source, pos, control, destination, work);
    } else if (translated && walk.LatinRun()) {
      work.push_back(source[pos]);
      step = 1;
    } else {
      const conv::ConvSite site(source, pos);
      // The routine gets the address of stateWord, so what it stores there carries over to later
      // positions; a5 is only the starting value.
      conv::ConvCall call{site, work, &stateWord, a4, state_, a6, row.tables};
      const int result = row.routine(call);
      // With kMaxRetries at 2, the first two results without progress keep their output and try
      // the same position again. The third in a row replaces the routine's output with the source
      // byte and moves on by one.
      if (result <= 0 && ++retries > kMaxRetries) {
        // The routine makes no progress: the byte goes out unchanged.
        work.assign(1, source[pos]);
        step = 1;
      } else {
        step = result > 0 ? static_cast<std::size_t>(result) : 0;
      }
    }
    if (step > 0) retries = 0;
    destination += work;
    // A routine may report more bytes than are left: with 5 source bytes, pos 4 and step 2, pos
    // moves by 1 and stops at 5.
    pos += std::min(step, source.size() - pos);
  }
  // The end positions are reported whatever the run buffer holds, so the sink also gets the final
  // lengths.
  if (sync_) sync_->Sync(source.size(), destination.size());
  return static_cast<int>(destination.size());
}

int KxConverter::ConvertChar(const conv::ConvSite& site, std::string& out, int code, int* s, int o) {
  const conv::CodeRow& row = table_.Row(code);
  if (!row.routine) return 0;
  int scratch = 0;
  // With no state word from the caller, the routine works on a zeroed local one, and its changes
  // are lost on return.
  conv::ConvCall call{site, out, s ? s : &scratch, o, state_, 0, row.tables};
  return row.routine(call);
}

void KxConverter::ReverseString(std::string& s) { s = conv::Reversed(std::move(s)); }
