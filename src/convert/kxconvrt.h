#pragma once
// The converter object: turns text from one encoding into another by a
// converter code 0..93. Every window, page and data source converts through
// the program-wide object; the editor makes its own for loading and saving.
//
// Results go into a std::string that grows as needed. A code that has
// neither a string driver nor a character converter is refused (result
// kConvRefused, empty destination) instead of being walked for ever.

#include <string>
#include <string_view>

#include "convert/codetable.h"
#include "convert/sharedstate.h"
#include "foundation/textcells.h"

class KxConverter {
 public:
  static constexpr int kConvRefused = -1;

  explicit KxConverter(const conv::CodeTable& table = conv::CodeTable::Program());

  // The program-wide object.
  static KxConverter& Program();

  // The application's entry: forwards to ConvertString.
  int Convert(std::string_view source, std::string& destination, int code, int a4 = 0, int a5 = 0, int a6 = 0);
  std::string Convert(std::string_view source, int code, int a4 = 0, int a5 = 0, int a6 = 0);

  // Converts `source` (up to its first NUL) into `destination` and returns
  // the length of the result, or kConvRefused for a code it cannot convert.
  // a4, a5, a6 by code: 52 the initial Arabic and English flags; 46 the
  // digit variant and the ASCII pass-through; 78 the state value and the
  // font-switch flag (a5, a6); other walked codes the option word and the
  // initial state word (a4, a5).
  int ConvertString(std::string_view source, std::string& destination, int code, int a4 = 0, int a5 = 0, int a6 = 0);

  // One position by code: appends the routine's output to `out` and returns
  // the input bytes consumed; 0 when the code has no routine.
  int ConvertChar(const conv::ConvSite& site, std::string& out, int code, int* s, int o);

  // Reverses a string in place.
  static void ReverseString(std::string& s);

  // The state the routines share; the file conversion sets the end-of-input
  // and document flags through it.
  conv::SharedState& State() { return state_; }
  const conv::CodeTable& Codes() const { return table_; }

  // Told where the walked conversions that follow hold nothing back (a
  // text that keeps the bytes of its file needs to know which gave what);
  // nullptr stops it. The file conversion's walk tells it too.
  void SetSyncSink(foundation::SyncSink* sink) { sync_ = sink; }
  foundation::SyncSink* SyncSinkInUse() const { return sync_; }

 private:
  int Walk(std::string_view source, std::string& destination, const conv::CodeRow& row, int a4, int a5, int a6);

  const conv::CodeTable& table_;
  conv::SharedState state_;
  foundation::SyncSink* sync_ = nullptr;
};
