// The highlight categories of "HilitDat.cdf" in title order, with the id
// counter kept in the profile. Every change is written to the file at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "marks/kxclrtitledata.h"
#include "marks/marklibrary.h"
#include "marks/markloadreport.h"
#include "platform/profile.h"

class KxClrTitlParag {
 public:
  KxClrTitlParag(std::string filePath, int fontNumber, int listWidth, platform::Profile& profile,
                 const marks::MarkLibrary* library = nullptr);
  virtual ~KxClrTitlParag();
  KxClrTitlParag(const KxClrTitlParag&) = delete;
  KxClrTitlParag& operator=(const KxClrTitlParag&) = delete;

  int Add(KxColor color, std::string_view title, int& outId);
  int Change(int row, KxColor color, std::string_view title);
  int RemoveAt(int row);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(list_.size()); }
  const char* GetAt(int row, KxColor& outColor, int& outId) const;
  int FindTitlePos(std::string_view title) const;
  // The row whose title is `title` (as stored), -1 when none has it.
  int FindTitle(std::string_view title) const;
  // Whether a category has `color`: a new one may not take it.
  bool HasColor(KxColor color) const { return ColorUsedByOther(color, -1); }
  // Takes the file at `path` and reads its categories.
  int SetPath(const char* path);
  const char* GetText(int row);
  const char* GetItemText(int row);
  const char* GetKey(int row);

  // Called with every id handed out, before Add returns, so that the owner
  // can clear an address file left behind under that id.
  void SetNewIdHook(std::function<void(int)> hook) { newIdHook_ = std::move(hook); }

  int GetIdCounter() const { return idCounter_; }
  const std::string& GetPath() const { return path_; }
  const marks::MarkLoadReport& GetLoadReport() const { return report_; }
  bool LastSaveFailed() const { return saveFailed_; }
  bool Save();

 private:
  void Load();
  bool ColorUsedByOther(KxColor color, int exceptRow) const;
  bool RowOk(int row) const { return row >= 0 && row < GetCount(); }
  int NewId();

  std::vector<KxClrTitleData> list_;
  std::string rowText_;
  int fontNumber_;
  int idCounter_ = 0;
  int listWidth_;
  std::string path_;
  platform::Profile& profile_;
  const marks::MarkLibrary* library_;
  std::function<void(int)> newIdHook_;
  marks::MarkLoadReport report_;
  bool loadRefused_ = false;
  bool saveFailed_ = false;
};
