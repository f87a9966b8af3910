#pragma once
// One open group of the markup translation of codes 76 and 78.

#include <string>

struct KxPrnFntClrData {
  std::string open;     // the markup that opened the group
  std::string close;    // the markup that closes it
  bool reopen = false;  // closing it ends a paragraph: the group below opens again
};
