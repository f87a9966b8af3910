#pragma once
// What the print dialog hands the print dispatch: footnotes and header
// flags, the range and the zoom.
struct KxPrintSettings {
  int footnotes = 1;
  int header = 1;
  int rangeMode = 0;  // 0 all, 1 the current page or item, 2 a page range, 3 the selection
  int firstPage = 1;
  int zoom = 100;
  int lastPage = -1;
};
