// The addresses of one highlight category at a time, one file per category
// ("HlA" + id in five digits + ".cdf"). While not loaded the files are the
// only copy and new addresses are appended; while loaded the list is, and it
// is written whole when unloaded, when the category changes or on a merge.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "marks/kxclradrdata.h"
#include "marks/marklibrary.h"
#include "marks/markloadreport.h"

class KxClrAdrParag {
 public:
  static constexpr int kNoCategory = -1;

  KxClrAdrParag(std::string folder, std::string_view prefix, int ruleHeight,
                const marks::MarkLibrary* library = nullptr);
  KxClrAdrParag(const KxClrAdrParag&) = delete;
  KxClrAdrParag& operator=(const KxClrAdrParag&) = delete;

  void SetLoaded(bool on);
  bool IsLoaded() const { return loaded_; }
  void SetCategory(int id);
  int GetCategory() const { return current_; }
  // 0 when refused: no current category, or the file cannot be written.
  int Add(int book, int section, int page, int hilitId);
  int GetParagCount() const;
  int GetAt(int row, KxClrAdrData& out) const;
  KxClrAdrData RemoveAt(int row);
  void MarkAll();
  void MarkRange(int first, int last);
  void ToggleAll();
  void ToggleRange(int first, int last);
  void DeleteCategoryFile();
  int MergeInto(int targetId);
  int Load(int id, bool forceSort);
  int Save(int id);
  int FindInsertPos(const KxClrAdrData& record) const;
  int SetFolder(const char* folder, const char* prefix);
  const char* GetParagText(int row);

  std::string FileOf(int id) const;
  // Clears whatever an earlier category of this id left behind.
  void RemoveFileOf(int id);
  const std::vector<KxClrAdrData>& GetList() const { return list_; }
  const marks::MarkLoadReport& GetLoadReport() const { return report_; }

 private:
  static bool IdOk(int id) { return id >= 0 && id <= 99999; }
  bool RowOk(int row) const { return loaded_ && row >= 0 && row < static_cast<int>(list_.size()); }
  bool RangeOk(int first, int last) const { return loaded_ && first >= 0 && last < static_cast<int>(list_.size()); }

  bool loaded_ = false;
  std::vector<KxClrAdrData> list_;
  std::string rowText_;
  std::string prefix_;
  int current_ = kNoCategory;
  int ruleHeight_;
  std::string folder_;
  const marks::MarkLibrary* library_;
  marks::MarkLoadReport report_;
  int unreadableId_ = kNoCategory;  // a file that exists but could not be read: never written over
};
