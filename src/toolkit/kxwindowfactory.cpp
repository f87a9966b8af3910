/*
 * Keeps one window factory for each type code; setting a type again replaces its factory.
 */
#include "toolkit/kxwindowfactory.h"

#include <map>

namespace {

std::map<int, KxWindowFactory>& Table() {
  static std::map<int, KxWindowFactory> table;
  return table;
}

}  // namespace

void KxSetWindowFactory(int type, KxWindowFactory factory) { Table()[type] = std::move(factory); }

const KxWindowFactory* KxFindWindowFactory(int type) {
  const auto it = Table().find(type);
  // An entry with an empty make counts as absent. The pointer leads into the table, so it must not
  // be used after KxClearWindowFactories.
  return it != Table().end() && it->second.make ? &it->second : nullptr;
}

void KxClearWindowFactories() { Table().clear(); }
