/*
 * Appends elements to a memory window until it is full, then keeps the whole array in a temporary
 * file and uses the window as a view of one stretch of it. AddBytes writes to the window or the
 * file, and ElementBytes reloads the window when the index lies outside first_ to last_. Bind must
 * come before the first add, which fails without a window.
 */
#include "data/kxbigarray.h"

#include "foundation/devreport.h"
#include "platform/tempfiles.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

// Runs after the derived class's vector is destroyed, so Reset must not touch the window's memory.
data::BigArrayBase::~BigArrayBase() { Reset(); }

void data::BigArrayBase::Bind(unsigned char* window, uint32_t capacity, std::string_view name) {
  window_ = window;
  capacity_ = capacity;
  name_ = name;
}

void data::BigArrayBase::Reset() {
  spill_.reset();
  if (!spillName_.empty()) {
    ::unlink(spillName_.c_str());
    spillName_.clear();
  }
  count_ = 0;
  first_ = 0;
  last_ = -1;
  spilled_ = false;
}

// Called while the full window still holds elements 0 to capacity_ - 1, so the file gets these and
// then the new one, in index order. The members change after both writes succeed; a failure leaves
// the array as it was.
bool data::BigArrayBase::Spill(const void* element) {
  auto name = platform::CreateTempFile(platform::TempFolder(), "Tvl");
  if (!name) {
    foundation::DevReport("Big Array Error : cannot make a spill file\nArray: " + name_);
    return false;
  }
  auto file = std::make_unique<KxFStream>(*name, foundation::kOpenReadWrite | foundation::kOpenAbsolute);
  const size_t windowBytes = capacity_ * elementSize_;
  if (file->Failed() || file->Write(window_, windowBytes) != windowBytes ||
      file->Write(element, elementSize_) != elementSize_) {
    file.reset();
    ::unlink(name->c_str());
    foundation::DevReport("Big Array Error : cannot write the spill file\nArray: " + name_);
    return false;
  }
  spill_ = std::move(file);
  spillName_ = *name;
  spilled_ = true;
  return true;
}

bool data::BigArrayBase::AddBytes(const void* element) {
  if (!window_) return false;
  if (spilled_) {
    // Written at the element's own place, so that a failed write cannot
    // shift the elements after it.
    const int64_t at = static_cast<int64_t>(count_) * static_cast<int64_t>(elementSize_);
    if (spill_->Seek(at, foundation::kSeekBegin) != at || spill_->Write(element, elementSize_) != elementSize_)
      return false;
  } else if (count_ < capacity_) {
    std::memcpy(window_ + count_ * elementSize_, element, elementSize_);
    last_ = count_;
  } else if (!Spill(element)) {
    return false;
  }
  ++count_;
  return true;
}

const unsigned char* data::BigArrayBase::ElementBytes(uint32_t index) {
  if (index >= count_ || !window_) return nullptr;
  if (index < first_ || index > last_) {
    const int64_t count = count_, capacity = capacity_;
    // With a capacity of 1250 and 5000 elements, index 2000 loads 1375 to 2624; index 4800 would
    // end at 5424, so 3750 to 4999 are loaded instead.
    int64_t first = static_cast<int64_t>(index) - capacity / 2;
    int64_t last = first + capacity - 1;
    if (first < 0) {
      first = 0;
      last = std::min(count, capacity) - 1;
    } else if (last >= count) {
      last = count - 1;
      first = std::max<int64_t>(count - capacity, 0);
    }
    const size_t bytes = static_cast<size_t>(last - first + 1) * elementSize_;
    const int64_t at = first * static_cast<int64_t>(elementSize_);
    if (!spilled_ || spill_->Seek(at, foundation::kSeekBegin) != at || spill_->Read(window_, bytes) != bytes) {
      // The failed read may have overwritten part of the window, so it is marked empty and the
      // next call reads again.
      first_ = 0;
      last_ = -1;
      return nullptr;
    }
    first_ = first;
    last_ = last;
  }
  return window_ + (index - first_) * elementSize_;
}
