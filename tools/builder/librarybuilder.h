#pragma once
// Builds the library's numbered data files from its sources, then reads them
// back through the data provider to check what it wrote.
#include <string>
#include <vector>

#include "librarylayout.h"

namespace builder {

class LibraryBuilder {
 public:
  struct Options {
    bool fillMissingBooks = false;  // small test libraries
    bool verify = true;
  };

  // Writes <out_folder>/DATA/Tvl%05d.cdf for every step. False with Error().
  bool Build(const Library& library, const std::string& out_folder, const Options& options);
  // Extra steps run after the standard ones (word indexes, dictionary).
  void AddStep(WriterStep step) { extraSteps_.push_back(std::move(step)); }
  const Layout& GetLayout() const { return layout_; }
  const std::string& Error() const { return error_; }

 private:
  bool Verify(const std::string& out_folder);

  Layout layout_;
  std::vector<WriterStep> extraSteps_;
  std::string error_;
};

}  // namespace builder
