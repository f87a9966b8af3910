#pragma once
// A small stack of values: the open format-code groups of layout and
// painting. Popping or peeking an empty stack is a caller's fault; callers
// test IsEmpty first, so an unbalanced text cannot reach it.
#include <cassert>
#include <vector>

template <class T>
class KxStack {
 public:
  void Push(const T& element) { items_.push_back(element); }
  T Pop() {
    assert(!items_.empty() && "kxstack: Pop on an empty stack");
    T top = items_.back();
    items_.pop_back();
    return top;
  }
  // Element n counted from the bottom (0 = the oldest).
  T Top(int n) const {
    assert(!items_.empty() && n >= 0 && static_cast<std::size_t>(n) < items_.size() && "kxstack: Top out of range");
    return items_[static_cast<std::size_t>(n)];
  }
  int GetCount() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  void RemoveAll() { items_.clear(); }

 private:
  std::vector<T> items_;
};
