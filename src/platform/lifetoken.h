#pragma once
// Weak references to objects that others keep pointers to without owning
// them (listeners, partners). An object holds a LifeToken; a WeakRef taken
// from it answers null once the object is gone, so a sender never touches
// a deleted receiver, even when a new object took its address.
#include <memory>

namespace platform {

class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<const int>(0)) {}
  // A copied object is another object: it gets a token of its own.
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }

  std::weak_ptr<const void> Watch() const { return alive_; }

 private:
  std::shared_ptr<const void> alive_;
};

// T has `const LifeToken& Life() const`.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  explicit WeakRef(T* object) : object_(object) {
    if (object) watch_ = object->Life().Watch();
  }

  // The object while it exists, else null.
  T* Get() const { return object_ && !watch_.expired() ? object_ : nullptr; }
  // The pointer as registered, for comparisons only; never dereference it.
  const T* Raw() const { return object_; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> watch_;
};

}  // namespace platform
