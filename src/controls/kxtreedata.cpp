/*
 * Supplies the default icon cell: kinds 0 to 2 unchanged, anything else -1.
 */
#include "controls/kxtreedata.h"

KxTreeData::~KxTreeData() = default;

int KxTreeData::GetIcon(int, std::int32_t, int kind) {
  return kind >= kOpenBranch && kind <= kClosedBranch ? kind : -1;
}
