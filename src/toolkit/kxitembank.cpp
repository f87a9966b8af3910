/*
 * Lends control windows to items and takes them back, reusing a free window of the wanted type
 * before making another. Acquire finds a free entry or has CreateItemWindow append one, then marks
 * it used, gives it the parent and shows it; Release hides it and frees the entry. infos_ and
 * windows_ run in parallel, so an index must mean the same entry in both.
 */
#include "toolkit/kxitembank.h"

#include "toolkit/windowfactory.h"

KxItemBank::~KxItemBank() {
  for (auto& window : windows_) {
    if (window) window->DestroyWindow();
    window.reset();
  }
}

platform::Window* KxItemBank::Acquire(int type, platform::Window* parent) {
  int index = -1;
  for (int i = 0; i < PoolSize(); ++i)
    if (!infos_[static_cast<std::size_t>(i)].inUse && infos_[static_cast<std::size_t>(i)].type == type) {
      index = i;
      break;
    }
  if (index < 0) {
    index = CreateItemWindow(type, parent);
    if (index < 0) return nullptr;
  } else {
    // A list window is made anew on every reuse; a window that died with
    // a parent it was left under is made anew too, with the same id.
    auto& slot = windows_[static_cast<std::size_t>(index)];
    const toolkit::WindowFactory* factory = toolkit::FindWindowFactory(type);
    if (!factory) return nullptr;
    if (factory->remakeOnReuse || !slot || !slot->IsAlive()) {
      const int id = kFirstControlId + index;
      // The old window goes first because the new one takes the same control id. If making fails,
      // the entry stays free with an empty or dead slot, and a later Acquire of this type tries it
      // again.
      if (slot) slot->DestroyWindow();
      slot.reset();
      slot = factory->make(parent, id);
      if (!slot || !slot->IsAlive()) return nullptr;
    }
  }
  KxItemInfo& info = infos_[static_cast<std::size_t>(index)];
  platform::Window* window = windows_[static_cast<std::size_t>(index)].get();
  info.type = type;
  info.inUse = 1;
  window->SetParent(parent);
  window->ShowWindow(platform::SW_SHOW);
  return window;
}

int KxItemBank::Release(platform::Window* window) {
  const int index = IndexOf(window);
  if (index < 0) return 0;
  window->ShowWindow(platform::SW_HIDE);
  window->SetParent(nullptr);
  infos_[static_cast<std::size_t>(index)].inUse = 0;
  return 1;
}

int KxItemBank::CreateItemWindow(int type, platform::Window* parent) {
  const toolkit::WindowFactory* factory = toolkit::FindWindowFactory(type);
  if (!factory) return -1;
  // PoolSize() is read before the push, so it equals the index this window is about to get.
  auto window = factory->make(parent, kFirstControlId + PoolSize());
  if (!window || !window->IsAlive()) return -1;
  windows_.push_back(std::move(window));
  infos_.push_back({0, type});
  return PoolSize() - 1;
}

int KxItemBank::IndexOf(const platform::Window* window) const {
  if (!window) return -1;
  for (int i = 0; i < PoolSize(); ++i)
    if (windows_[static_cast<std::size_t>(i)].get() == window) return i;
  return -1;
}
