#pragma once
// The control records of a Zarnegar document body, as the record scanner
// (kxzarrecscanner.h) tells them by their second byte, and the sub-kinds of
// the compound record by its third. The numbers are the scanner's.

namespace conv {

enum class ZarRecord : int {
  None = 0,              // no record: the byte is text
  LineBreak = 3,         // one space; its first byte gives the direction
  Poem = 4,              // a poem begins or ends
  FootnoteCounters = 8,  // sets one footnote series' counter, or all ten
  Block15 = 14,          // 15 bytes that carry nothing for the text
  FootnoteEnd = 32,      // ends the footnote being read
  FootnoteNumber = 41,   // a footnote's own number text
  Page = 62,             // a page number (bytes 6..7)
  DigitZero = 99,        // stands for the digit 0
  Compound = 201,        // a sub-kind in its third byte
  Block37 = 248,         // 37 bytes that carry nothing for the text
  PageMark = 501,        // a page number (bytes 5..6) when byte 2 is 3
  Image = 601,           // an image, named in the record
};

enum class ZarSubRecord : int {
  AlignStart = 1,       // an alignment starts (bytes 0x1A, 0x13, 0x10)
  FootnoteAnchor = 10,  // a footnote's anchor in the text
  Skip = 202,           // the text up to the next 0x0E is skipped
  FontChange = 203,     // the font of the table entry in byte 1
  Alignment = 205,      // centred or left-aligned text
};

}  // namespace conv
