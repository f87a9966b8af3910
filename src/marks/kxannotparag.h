// The annotation address list: the records of "TvAntAdr.cdf" in place order.
// While not loaded the file is the only copy and new records are appended to
// it; while loaded the list is, and it is written whole when unloaded.
#pragma once

#include <string>
#include <vector>

#include "marks/kxanotdata.h"
#include "marks/marklibrary.h"
#include "marks/markloadreport.h"

class KxAnnotParag {
 public:
  KxAnnotParag(std::string addressPath, int ruleHeight, const marks::MarkLibrary* library = nullptr);
  ~KxAnnotParag();
  KxAnnotParag(const KxAnnotParag&) = delete;
  KxAnnotParag& operator=(const KxAnnotParag&) = delete;

  void SetLoaded(bool on);
  bool IsLoaded() const { return loaded_; }
  int Load();
  // False when the file could not be written; the list is kept either way.
  bool Save();

  int Add(const KxAnotData& record);
  int GetCount() const;
  int GetAt(int row, KxAnotData& out) const;
  int SetAt(int row, const KxAnotData& record);
  int RemoveAt(int row);
  int FindInFile(int book, int markId, KxAnotData& out) const;
  int ChangeInFile(const KxAnotData& record);
  void Clear();
  // The list row in view markup; null when refused. Valid until the next call.
  const char* GetItemText(int row);
  int SetPath(const char* path);
  int FindInsertPos(const KxAnotData& record) const;

  const std::string& GetPath() const { return path_; }
  const marks::MarkLoadReport& GetLoadReport() const { return report_; }

 private:
  void Settle();
  bool RowOk(int row) const { return loaded_ && row >= 0 && row < static_cast<int>(list_.size()); }

  bool loaded_ = false;
  bool loadRefused_ = false;  // the file exists but could not be read: never write over it
  std::vector<KxAnotData> list_;
  std::string rowText_;
  int ruleHeight_;
  std::string path_;
  const marks::MarkLibrary* library_;
  marks::MarkLoadReport report_;
};
