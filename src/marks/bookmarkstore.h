// The data half of the bookmark dialog: the bookmarks of "BokMrkDat.cdf" in
// list order (name, then book, section, page), the index and address lists
// the dialog shows, the purges of the current dialog run and its backup.
// Every change is written to the file at once.
#pragma once

#include <string>
#include <vector>

#include "marks/kxbookmarkdata.h"
#include "marks/kxbookmarkdelete.h"
#include "marks/marklibrary.h"
#include "marks/markloadreport.h"
#include "platform/profile.h"

namespace marks {

class BookMarkStore {
 public:
  // Dialog end codes the store acts on.
  static constexpr int kEndOk = 1;
  static constexpr int kEndCancel = 2;
  static constexpr int kEndGoTo = 16;

  BookMarkStore(std::string filePath, platform::Profile& profile, const MarkLibrary* library = nullptr,
                int addressViewHeight = 88);
  virtual ~BookMarkStore();
  BookMarkStore(const BookMarkStore&) = delete;
  BookMarkStore& operator=(const BookMarkStore&) = delete;

  int GetCount() const { return static_cast<int>(records_.size()); }
  void ClearAll();
  int SetDataPath(const char* path);
  void SetCurBook(std::int16_t book) { curBook_ = book; }
  std::int16_t GetCurBook() const { return curBook_; }
  int GetDeleted(int capacity, KxBookMarkDelete* out) const;
  void GetCurrent(int& book, int& markId) const;

  void Load();
  bool Save();
  void FillAddresses(std::string_view indexName);
  std::string FormatAddress(int recordIndex) const;
  int FindIndex(std::string_view text);
  int FindInsertPos(int& indexRow, int& addressRow) const;

  struct AddResult {
    int indexRow;
    int addressRow;
    bool indexAdded;
  };
  AddResult AddCurrent();
  void DeleteAddress(int indexRow, int addressRow);
  void DeleteIndex(int indexRow);
  // Files every bookmark of the index under `newName`, merging with an index
  // of that name. False for an empty name or a row out of range.
  bool RenameIndex(int indexRow, std::string_view newName);
  // The same for the index named `oldName`, wherever it stands now: a rename
  // typed while purges moved the rows still renames the index it was begun
  // on. False for an empty new name or no such index.
  bool RenameIndex(std::string_view oldName, std::string_view newName);

  // The dialog opens and ends (1 OK, 2 cancelled, 16 go-to).
  void BeginSession();
  void EndSession(int endCode);

  void SetWorking(const KxBookMarkData& record) { working_ = record; }
  const KxBookMarkData& GetWorking() const { return working_; }
  void SetDropOwnMark(bool on) { dropOwnMark_ = on; }
  bool GetDropOwnMark() const { return dropOwnMark_; }
  bool NameExists() const { return nameExists_; }
  int GetShownIndex() const { return shownIndex_; }
  // The index row the dialog opens on, within the index list (a profile from
  // elsewhere or a list that shrank may remember a row past its end).
  int GetRememberedRow() const;
  void SetRememberedRow(int row);

  const std::vector<KxBookMarkData>& GetRecords() const { return records_; }
  const std::vector<std::string>& GetIndexList() const { return indexList_; }
  const std::vector<std::string>& GetAddressList() const { return addressList_; }
  const std::string& GetPath() const { return path_; }
  const MarkLoadReport& GetLoadReport() const { return report_; }
  bool LastSaveFailed() const { return saveFailed_; }

 private:
  void RebuildIndexList();
  int FirstOfName(std::string_view name) const;
  int CountOfName(int first) const;
  void ReportPurge(const KxBookMarkData& record);
  std::string AddressRow(const KxBookMarkData& record) const;
  void RefillAfterPurge(int indexRow);

  std::vector<KxBookMarkData> records_;
  std::vector<KxBookMarkData> backup_;
  std::vector<KxBookMarkDelete> deleted_;
  std::vector<std::string> indexList_;
  std::vector<std::string> addressList_;
  int shownIndex_ = -1;
  KxBookMarkData working_;
  std::int16_t curBook_ = 0;
  bool nameExists_ = false;
  bool dropOwnMark_ = false;
  int rememberedRow_ = 0;
  int addressViewHeight_;
  std::string path_;
  platform::Profile& profile_;
  const MarkLibrary* library_;
  MarkLoadReport report_;
  bool loadRefused_ = false;
  bool saveFailed_ = false;
};

}  // namespace marks
