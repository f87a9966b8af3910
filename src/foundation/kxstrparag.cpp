/*
 * Keeps paragraphs in a vector of owned strings, checking each index before use.
 */
#include "foundation/kxstrparag.h"

#include "foundation/devreport.h"

#include <new>

// In a destructor this call runs this class's own RemoveAll, not a derived override.
KxStrParag::~KxStrParag() { RemoveAll(); }

bool KxStrParag::AddParag(std::string_view text) {
  try {
    parags_.emplace_back(text);
  } catch (const std::bad_alloc&) {
    foundation::DevReport("String Paragraph Error : Can not add to String Paragraph list");
    return false;
  }
  return true;
}

std::string_view KxStrParag::GetParagText(int32_t n) {
  // The view refers to the stored string, so changing or removing that paragraph, or growing the
  // list, can invalidate it.
  return IsIndex(n) ? std::string_view(parags_[static_cast<size_t>(n)]) : std::string_view();
}

void KxStrParag::RemoveAll() { parags_.clear(); }

bool KxStrParag::SetParag(int32_t n, std::string_view text) {
  if (!IsIndex(n)) return false;
  parags_[static_cast<size_t>(n)] = std::string(text);
  return true;
}

bool KxStrParag::InsertParag(int32_t n, std::string_view text) {
  if (n < 0 || static_cast<size_t>(n) > parags_.size()) return false;
  // The copy is made before the vector shifts, so text may itself be a view of a held paragraph.
  parags_.insert(parags_.begin() + n, std::string(text));
  return true;
}

bool KxStrParag::DeleteParag(int32_t n) {
  if (!IsIndex(n)) return false;
  parags_.erase(parags_.begin() + n);
  return true;
}
