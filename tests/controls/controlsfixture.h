#pragma once
// The ground of the list, key-pad and tree tests: the editor ground
// (support/ground/editorground.h: the program-wide objects, the toolkit,
// an item bank and a host window, the build's fonts) with this layer's
// window factories; a sorted list of given rows; and the reports made
// meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/controlwindows.h"
#include "foundation/devreport.h"
#include "foundation/libraryfontmanager.h"
#include "foundation/kxsuperlist.h"
#include "support/ground/editorground.h"
#include "toolkit/toolkitfixture.h"

namespace controlstest {

// Rows as given; a mask keeps the rows containing it, a few rows a slice.
class RowList : public KxSuperList {
 public:
  explicit RowList(std::vector<std::string> rows) : rows_(std::move(rows)) {
    count_ = static_cast<int32_t>(rows_.size());
  }
  std::string_view GetText(int32_t n) override { return GetItemText(n); }
  std::string_view GetItemText(int32_t n) override { return rows_[static_cast<std::size_t>(Index(n))]; }
  std::string_view GetKey(int32_t n, size_t) override { return GetItemText(n); }
  void SetMask(std::string_view mask) override {
    mask_ = mask;
    kept_.clear();
    scan_ = 0;
    count_ = 0;
    filtering_ = true;
  }
  void ClearMask() override {
    filtering_ = false;
    kept_.clear();
    count_ = static_cast<int32_t>(rows_.size());
  }
  // Each slice looks at `perSlice` rows whatever the clock says.
  int FilterStep(const foundation::TimeUp&) override {
    if (!filtering_) return 0;
    for (int i = 0; i < perSlice && scan_ < static_cast<int>(rows_.size()); ++i, ++scan_)
      if (rows_[static_cast<std::size_t>(scan_)].find(mask_) != std::string::npos) kept_.push_back(scan_);
    count_ = static_cast<int32_t>(kept_.size());
    ++slices;
    return scan_ < static_cast<int>(rows_.size()) ? 1 : 0;
  }
  bool IsReady() override { return !filtering_ || scan_ >= static_cast<int>(rows_.size()); }
  int GetProgress() override { return rows_.empty() ? 100 : scan_ * 100 / static_cast<int>(rows_.size()); }

  int perSlice = 1000000;
  int slices = 0;

 private:
  int Index(int32_t n) const { return filtering_ || !kept_.empty() ? kept_[static_cast<std::size_t>(n)] : n; }
  std::vector<std::string> rows_;
  std::vector<int> kept_;
  std::string mask_;
  int scan_ = 0;
  bool filtering_ = false;
};

// Rows "row 0" ... "row n-1".
inline std::vector<std::string> NumberedRows(int n) {
  std::vector<std::string> rows;
  for (int i = 0; i < n; ++i) rows.push_back("row " + std::to_string(i));
  return rows;
}

class ControlsTest : public ground::Hosted<ground::EditorGround> {
 protected:
  void SetUp() override {
    Hosted::SetUp();
    controls::RegisterControlWindows();
    ASSERT_TRUE(fonts.OpenErabData()) << "the build's fonts are missing in " << TAVELON_LIBRARY_DIR;
    previousReport = foundation::SetDevReportHandler([this](std::string_view text) { reports.emplace_back(text); });
  }
  void TearDown() override {
    foundation::SetDevReportHandler(previousReport);
    Hosted::TearDown();
  }

  foundation::LibraryFontManager& fonts = libraryFonts;
  std::vector<std::string> reports;
  foundation::DevReportHandler previousReport;
};

}  // namespace controlstest
