#pragma once
// What a print job shows while it runs: the page being printed of how
// many, the share done, and a way to cancel. The print loop creates its
// window for each job and destroys it after; the object lives on. This
// base keeps the texts and the cancel switch; the program's skinned window
// derives from it.
#include <string>

namespace view {

class KxPrnAbort {
 public:
  KxPrnAbort();
  virtual ~KxPrnAbort() = default;

  // The job's window: created hidden, shown, destroyed at the job's end.
  virtual bool CreateModeless();
  virtual void Show() {}
  virtual void DestroyWindow();
  bool IsCreated() const { return created_; }

  virtual void SetPageRange(int first, int last);
  virtual void SetPage(int page);
  void AbortPrint() { UserAbort() = true; }

  // The job's cancel switch, read between pages.
  static bool& UserAbort();

  int LastPage() const { return last_; }
  bool RangeSet() const { return rangeSet_; }
  // Share done, in whole percent; 0 while the job has no pages.
  static int Percent(int page, int last) { return last > 0 ? page * 100 / last : 0; }
  const std::string& PageText() const { return pageText_; }
  const std::string& PercentText() const { return percentText_; }

 protected:
  bool created_ = false;
  bool rangeSet_ = false;
  int first_ = 0;
  int last_ = 0;
  std::string pageText_;
  std::string percentText_;
};

}  // namespace view
