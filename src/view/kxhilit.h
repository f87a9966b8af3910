#pragma once
// A coloured highlight: it covers its start (included) to its end (excluded).
#include <cstdint>

#include "foundation/kxcolor.h"
#include "view/kxvpos.h"

class KxHilit {
 public:
  KxHilit() = default;
  KxHilit(const KxVPos& from, const KxVPos& to, KxColor fill, std::int32_t hilitId)
      : end(to), start(from), colour(fill), id(hilitId) {}
  KxHilit(const KxHilit&) = default;
  KxHilit& operator=(const KxHilit&) = default;
  virtual ~KxHilit();

  KxVPos end;
  KxVPos start;
  KxColor colour;
  std::int32_t id = 0;
};
