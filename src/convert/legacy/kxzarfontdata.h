#pragma once
// One entry of a Zarnegar document's font table.

struct KxZarFontData {
  char name[4] = {};
  int kind = 0;
  char style = 0;
  int size = 0;  // points; 0 when the record does not hold it
};
