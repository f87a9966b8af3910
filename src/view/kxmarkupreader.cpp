/*
 * Splits a byte stream of markup into tokens, one for each call. A plain byte becomes a character
 * token; a backslash starts a lookup in the command table, whose row gives the token's kind and
 * code and says how its arguments are read. The reader keeps no state but the stream pointer, so a
 * caller may seek back and read the same token again. Bind must come before the first Next, which
 * uses the stream unchecked.
 */
#include "view/kxmarkupreader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/kxstream.h"

namespace view {

namespace {

// One table row: the name holds two letters and a closing zero, and each sign in `args` reads one
// argument, from left to right.
struct Command {
  char name[3];
  const char* args;  // '#' a number and its terminator, '*' a text up to "\@@", '$' one byte
  int kind;
  int code;
};

// Names stand in upper case because the lookup raises the input's letters before comparing; a
// lower-case name here would never match.
constexpr std::array<Command, 61> kCommands = {{
    {"CF", "#", kMarkColor, 33},
    {"CB", "#", kMarkColor, 34},
    {"UC", "", kMarkColor, 35},
    {"OC", "", kMarkColor, 36},
    {"FA", "#", kMarkCharFormat, 18},
    {"FS", "#", kMarkCharFormat, 19},
    {"BE", "", kMarkCharFormat, 20},
    {"BD", "", kMarkCharFormat, 21},
    {"IE", "", kMarkCharFormat, 22},
    {"ID", "", kMarkCharFormat, 23},
    {"UE", "", kMarkCharFormat, 24},
    {"UD", "", kMarkCharFormat, 25},
    {"SE", "", kMarkCharFormat, 26},
    {"SD", "", kMarkCharFormat, 27},
    {"LA", "#", kMarkCharFormat, 55},
    {"UF", "", kMarkCharFormat, 16},
    {"OF", "", kMarkCharFormat, 15},
    {"SH", "#", kMarkPen, 4},
    {"LM", "#", kMarkPen, 31},
    {"RM", "#", kMarkPen, 32},
    {"X1", "", kMarkPen, 28},
    {"X2", "", kMarkPen, 29},
    {"XX", "$", kMarkPen, 30},
    {"P}", "", kMarkParaEnd, 0},
    {"S}", "", kMarkTextEnd, 0},
    {"S@", "", kMarkChar, 0},
    {"AL", "", kMarkParaFormat, 9},
    {"AR", "", kMarkParaFormat, 10},
    {"AC", "", kMarkParaFormat, 7},
    {"AF", "", kMarkParaFormat, 8},
    {"LR", "", kMarkParaFormat, 53},
    {"RL", "", kMarkParaFormat, 54},
    {"PI", "#", kMarkParaFormat, 6},
    {"GS", "#", kMarkParaFormat, 12},
    {"PT", "#", kMarkParaFormat, 13},
    {"RD", "", kMarkParaFormat, 17},
    {"PV", "####", kMarkParaFormat, 14},
    {"PP", "#####", kMarkParaFormat, 60},
    {"DW", "#", kMarkParaFormat, 5},
    {"DR", "#", kMarkParaFormat, 3},
    {"GD", "#", kMarkParaFormat, 11},
    {"PB", "", kMarkPoem, 45},
    {"PE", "", kMarkPoem, 46},
    {"PL", "", kMarkPoem, 56},
    {"TB", "", kMarkPoem, 51},
    {"TE", "", kMarkPoem, 52},
    {"P1", "", kMarkPlace, 47},
    {"P2", "", kMarkPlace, 48},
    {"P3", "", kMarkPlace, 49},
    {"P4", "", kMarkPlace, 50},
    {"HE", "", kMarkHeaderFooter, 37},
    {"HD", "", kMarkHeaderFooter, 38},
    {"FE", "", kMarkHeaderFooter, 39},
    {"FD", "", kMarkHeaderFooter, 40},
    {"HO", "*", kMarkHeaderFooter, 41},
    {"HV", "*", kMarkHeaderFooter, 42},
    {"FO", "*", kMarkHeaderFooter, 43},
    {"FV", "*", kMarkHeaderFooter, 44},
    {"DT", "#", kMarkHeaderFooter, 1},
    {"DB", "#", kMarkHeaderFooter, 2},
    {"FN", "", kMarkFootnote, 0},
}};

// Numbers beyond this are damage, not layout; they are held at it.
constexpr int kNumberLimit = 1000000;

}  // namespace

KxMarkupToken KxMarkupReader::Next() {
  KxMarkupToken t;
  Next(t);
  return t;
}

void KxMarkupReader::Next(KxMarkupToken& t) {
  t.kind = kMarkChar;
  t.code = 0;
  t.numbers.clear();
  t.text.clear();
  // Taken before the backslash is read, so seeking to it reads the whole token again.
  t.start = stream_->GetPos();
  const char c = stream_->ReadByte();
  if (c != '\\') {
    // The cast keeps bytes above 127 positive, as codes 128 to 255.
    t.code = static_cast<unsigned char>(c);
    return;
  }
  // A doubled backslash is one literal backslash, not a command.
  if (stream_->PeekAt(0) == '\\') {
    stream_->ReadByte();
    t.code = '\\';
    return;
  }
  const auto upper = [](char b) { return static_cast<char>(std::toupper(static_cast<unsigned char>(b))); };
  const char a = upper(stream_->PeekAt(0)), b = upper(stream_->PeekAt(1));
  const auto* cmd = std::find_if(kCommands.begin(), kCommands.end(),
                                 [&](const Command& k) { return k.name[0] == a && k.name[1] == b; });
  if (cmd == kCommands.end() || a == 0 || b == 0) {
    // An unknown name: its two letters are stepped over (what exists of them).
    if (a) stream_->ReadByte();
    if (a && b) stream_->ReadByte();
    t.kind = kMarkUnknown;
    return;
  }
  stream_->ReadByte();
  stream_->ReadByte();
  t.kind = cmd->kind;
  t.code = cmd->code;
  for (const char* p = cmd->args; *p; ++p) {
    if (*p == '#') {
      long value = 0;
      int digits = 0;
      while (std::isdigit(static_cast<unsigned char>(stream_->PeekAt(0)))) {
        // Held at every digit, so a long run of digits cannot overflow: the product stays near ten
        // million.
        value = std::min<long>(value * 10 + (stream_->ReadByte() - '0'), kNumberLimit);
        ++digits;
      }
      // "\fs12@" gives 12 and eats the "@"; in "\fs12\be" the second backslash stays for the next
      // token.
      const char term = stream_->PeekAt(0);
      // The terminator goes with the number; a backslash opens the next command.
      if (term != '\\' && term != 0) stream_->ReadByte();
      // Four numbers are due in "\pv5@x": the second has no digits, so the 5 is dropped and the
      // token turns unknown, with the "x" already stepped over.
      if (digits == 0) {
        t.kind = kMarkUnknown;
        t.code = 0;
        t.numbers.clear();
        return;
      }
      t.numbers.push_back(static_cast<int>(value));
    } else if (*p == '$') {
      // The byte's value, 0 to 255, with no terminator read after it.
      t.numbers.push_back(static_cast<unsigned char>(stream_->ReadByte()));
    } else if (*p == '*') {
      // Commands inside the text are kept as raw bytes, for a later reader to interpret.
      for (;;) {
        if (stream_->PeekAt(0) == '\\' && stream_->PeekAt(1) == '@' && stream_->PeekAt(2) == '@') {
          for (int i = 0; i < 3; ++i) stream_->ReadByte();
          break;
        }
        const std::size_t before = stream_->GetPos();
        const char ch = stream_->ReadByte();
        if (stream_->GetPos() == before) break;  // the text ran out
        t.text += ch;
      }
    }
  }
}

}  // namespace view
