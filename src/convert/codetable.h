#pragma once
// The table of converter codes: which character converter serves each code
// 0..93. A code without a routine is refused by the drivers, never walked.
//
// The run-time routines of this library are in the table from the start.
// Further families (the import and export converters of older word
// processors) add theirs with Register at start-up.

#include <array>

#include "convert/convcall.h"
#include "convert/convfiledriver.h"

namespace conv {

class CodeTable {
 public:
  static constexpr int kCodeCount = 94;

  // How the drivers treat a code.
  enum class Kind {
    None,          // no routine: refused
    Walked,        // walked position by position through its routine
    StringDriver,  // 28, 46..50, 52 with its whole-string driver installed
    PlainCopy,     // 56: the text is copied unchanged
  };

  CodeTable();

  // The program-wide table.
  static CodeTable& Program();

  // Installs (or replaces) the routine of a code; false for a code outside
  // 0..93 or one that has a string driver or is the plain copy.
  bool Register(int code, ConvRoutine routine);
  // Installs the whole-string driver of 28, 46..50 or 52.
  bool RegisterStringDriver(int code, ConvStringDriver driver);
  // Installs the file form of a code that has a string driver; a code
  // without one converts files through its string driver.
  bool RegisterFileDriver(int code, ConvFileDriver driver);
  ConvRoutine Find(int code) const;
  ConvStringDriver FindStringDriver(int code) const;
  ConvFileDriver FindFileDriver(int code) const;
  Kind KindOf(int code) const;

 private:
  std::array<ConvRoutine, kCodeCount> routines_{};
  std::array<ConvStringDriver, kCodeCount> drivers_{};
  std::array<ConvFileDriver, kCodeCount> fileDrivers_{};
};

}  // namespace conv
