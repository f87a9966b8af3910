/*
 * Keeps window factories by type code in one map built on first use; registering a type again
 * replaces its factory.
 */
#include "toolkit/windowfactory.h"

#include <map>

namespace toolkit {

namespace {

std::map<int, WindowFactory>& Table() {
  static std::map<int, WindowFactory> table;
  return table;
}

}  // namespace

void SetWindowFactory(int type, WindowFactory factory) { Table()[type] = std::move(factory); }

const WindowFactory* FindWindowFactory(int type) {
  const auto it = Table().find(type);
  // An entry with an empty make counts as absent; the pointer reaches into the table, so clearing
  // the table invalidates it.
  return it != Table().end() && it->second.make ? &it->second : nullptr;
}

void ClearWindowFactories() { Table().clear(); }

}  // namespace toolkit
