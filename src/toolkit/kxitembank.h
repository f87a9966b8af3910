#pragma once
// The one pool of control windows of the program. Windows are made once
// per type through the window factory table and lent to items; a returned
// window waits hidden and parentless for the next item of its type. The
// pool only grows; a window's control id is 200 plus its pool index.
#include <memory>
#include <vector>

#include "toolkit/kxsuperitembank.h"

struct KxItemInfo {
  int inUse = 0;
  int type = 0;
};

class KxItemBank : public KxSuperItemBank {
 public:
  static constexpr int kFirstControlId = 200;

  KxItemBank() = default;
  ~KxItemBank() override;

  platform::Window* Acquire(int type, platform::Window* parent) override;
  int Release(platform::Window* window) override;
  // Makes a window of `type` and appends it (free); its pool index, or -1
  // when the type has no factory or the window could not be made.
  virtual int CreateItemWindow(int type, platform::Window* parent);

  int PoolSize() const { return static_cast<int>(windows_.size()); }
  platform::Window* WindowAt(int index) const { return windows_[static_cast<std::size_t>(index)].get(); }
  const KxItemInfo& InfoAt(int index) const { return infos_[static_cast<std::size_t>(index)]; }

 private:
  int IndexOf(const platform::Window* window) const;

  std::vector<KxItemInfo> infos_;
  std::vector<std::unique_ptr<platform::Window>> windows_;
};
