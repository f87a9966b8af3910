#include "convert/kxconvrt.h"

#include <algorithm>

#include "convert/controlsequence.h"
#include "convert/convbytes.h"
#include "convert/markupwalk.h"
#include "convert/runtimeroutines.h"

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
  destination.clear();
  source = source.substr(0, source.find('\0'));
  const conv::CodeTable::Kind kind = table_.KindOf(code);
  if (kind == conv::CodeTable::Kind::None) return kConvRefused;
  if (source.empty()) return 0;
  state_.Reset(true);
  switch (kind) {
    case conv::CodeTable::Kind::PlainCopy:
      destination.assign(source);
      return static_cast<int>(destination.size());
    case conv::CodeTable::Kind::StringDriver:
      return table_.FindStringDriver(code)(source, destination, a4, a5, a6, state_);
    default:
      return Walk(source, destination, code, a4, a5, a6);
  }
}

int KxConverter::Walk(std::string_view source, std::string& destination, int code, int a4, int a5, int a6) {
  const bool markup = code == 76 || code == 78;
  conv::MarkupWalk walk(code == 78 ? conv::MarkupWalk::Target::PrintMarkup : conv::MarkupWalk::Target::PlainText);
  int stateWord = a5;
  std::string work;
  std::size_t pos = 0;
  int retries = 0;
  while (pos < source.size()) {
    const std::size_t control = conv::ControlSequenceLength(source, pos);
    if (code == 64 && control > 0) {
      const char letter = source[pos + 1];
      if (letter == 'E') state_.fontNumber = 0;
      if (letter == 'i' && control == 3) state_.fontNumber = static_cast<unsigned char>(source[pos + 2]);
      destination.append(source.substr(pos, control));
      pos += control;
      continue;
    }
    work.clear();
    const conv::ConvSite site(source, pos);
    std::size_t step = 0;
    if (markup && control > 0) {
      step = walk.Translate(source, pos, control, destination, work);
    } else if (markup && walk.LatinRun()) {
      work.push_back(source[pos]);
      step = 1;
    } else if (code == 78) {
      step = static_cast<std::size_t>(conv::ConvEditChar78(site.P(1), site.C(), site.N(1), work, a5, a6));
    } else {
      const int result = ConvertChar(site, work, code, &stateWord, a4);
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
    pos += std::min(step, source.size() - pos);
  }
  return static_cast<int>(destination.size());
}

int KxConverter::ConvertChar(const conv::ConvSite& site, std::string& out, int code, int* s, int o) {
  const conv::ConvRoutine routine = table_.Find(code);
  if (!routine) return 0;
  int scratch = 0;
  conv::ConvCall call{site, out, s ? s : &scratch, o, state_};
  return routine(call);
}

void KxConverter::ReverseString(std::string& s) { s = conv::Reversed(std::move(s)); }
