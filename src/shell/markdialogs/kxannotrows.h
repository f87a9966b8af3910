#pragma once
// The annotation list as the list view reads it: one row per record of the
// loaded store, in the store's order, in view markup. The rows carry no
// text or key of their own, so a text search in the list finds nothing.
#include <string>

#include "foundation/kxsuperlist.h"

class KxAnnotParag;

class KxAnnotRows : public KxSuperList {
 public:
  explicit KxAnnotRows(KxAnnotParag* store = nullptr) { Reset(store); }
  // Follows the store's count after a change (or another store).
  void Reset(KxAnnotParag* store);
  std::string_view GetText(int32_t) override { return {}; }
  std::string_view GetItemText(int32_t n) override;
  std::string_view GetKey(int32_t, size_t) override { return {}; }

 private:
  KxAnnotParag* store_ = nullptr;
};
