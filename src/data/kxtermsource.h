#pragma once
// A provider whose terms live in a KxTermTable says so through this
// interface. Query leaves then hand over a unit's positions in one call
// where a parent gathers whole units (phrases, ordered pairs); results are
// the same as reading them one by one through the provider.

class KxTermTable;

class KxTermSource {
 public:
  virtual KxTermTable& Terms() = 0;

 protected:
  KxTermSource() = default;
  ~KxTermSource() = default;
  KxTermSource(const KxTermSource&) = default;
  KxTermSource& operator=(const KxTermSource&) = default;
};
