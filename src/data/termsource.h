#pragma once
// A provider whose terms live in a TermTable says so through this
// interface. Query leaves then hand over a unit's positions in one call
// where a parent gathers whole units (phrases, ordered pairs); results are
// the same as reading them one by one through the provider.

namespace data {

class TermTable;

class TermSource {
 public:
  virtual TermTable& Terms() = 0;

 protected:
  TermSource() = default;
  ~TermSource() = default;
  TermSource(const TermSource&) = default;
  TermSource& operator=(const TermSource&) = default;
};

}  // namespace data
