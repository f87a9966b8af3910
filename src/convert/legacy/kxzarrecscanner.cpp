#include "convert/legacy/kxzarrecscanner.h"

#include <array>
#include <cstdint>

namespace {

struct Transition {
  int state;
  int byte;
  int next;
};

// The transitions in the order they are searched; the first match wins.
constexpr Transition kTransitions[] = {
    {0, 0x01, 1},  {0, 0x02, 1},  {0, 0x05, 1},  {0, 0x1C, 2},  {0, 0xD7, 3},  {0, 0xD6, 7},  {0, 0xD8, 26},
    {0, 0xDB, 23}, {0, 0xDA, 5},  {0, 0xDC, 15}, {0, 0xF2, 21}, {0, 0xDE, 4},  {0, 0xF1, 4},  {0, 0xDF, 5},
    {0, 0xE0, 7},  {0, 0xE1, 6},  {0, 0xE2, 25}, {0, 0xE4, 11}, {0, 0xE6, 7},  {0, 0xE7, 7},  {0, 0xE9, 14},
    {0, 0xEA, 8},  {0, 0xEB, 9},  {0, 0xEC, 9},  {0, 0xF4, 9},  {0, 0xF3, 10}, {0, 0xF5, 12}, {0, 0xFE, 12},
    {0, 0xF6, 13}, {0, 0xFA, 14}, {0, 0xFC, 14}, {0, 0xFF, 14}, {0, 0xFD, 15}, {0, 0xF7, 16}, {0, 0xF8, 17},
    {0, 0xE5, 22}, {0, 0xD5, 27}, {2, 0x7D, 18}, {2, 0x7F, 18}, {2, 0x7E, 19}, {18, 0x08, 0}, {18, 0x0F, 0},
    {18, 0x13, 0}, {18, 0x1A, 0}, {18, 0x07, 0}, {18, 0x10, 0}, {24, 0x07, 0}, {24, 0x10, 0}, {24, 0x1A, 0},
    {-1, 0, 0},
};

// The kind a record state names when its second byte is 0xFF.
int KindOnFF(int state) {
  switch (state) {
    case 3:
      return 26;
    case 4:
      return 6;
    case 5:
      return 8;
    case 6:
      return 62;
    case 7:
      return 43;
    case 8:
      return 11;
    case 9:
      return 101;
    case 10:
      return 68;
    case 11:
      return 16;
    case 12:
      return 14;
    case 13:
      return 19;
    case 14:
      return 4;
    case 15:
      return 5;
    case 16:
      return 32;
    case 17:
      return 41;
    case 21:
      return 10;
    case 23:
      return 501;
    case 25:
      return 601;
    case 26:
      return 770;
    case 27:
      return 248;
    default:
      return -1;
  }
}

}  // namespace

int KxZarRecScanner::FindNext(int state, unsigned char byte) {
  // Every position of a document body asks about its byte: the transitions
  // are laid out once as a table by state and byte, the first entry of a
  // pair winning as in the search.
  constexpr int kStates = 32;
  static const auto kNext = [] {
    std::array<std::array<std::int16_t, 256>, kStates> next{};
    for (auto& row : next) row.fill(static_cast<std::int16_t>(kNoEntry));
    for (const Transition& t : kTransitions) {
      if (t.state == -1) break;
      std::int16_t& cell = next[static_cast<std::size_t>(t.state)][static_cast<std::size_t>(t.byte)];
      if (cell == kNoEntry) cell = static_cast<std::int16_t>(t.next);
    }
    return next;
  }();
  if (state < 0 || state >= kStates) return kNoEntry;
  return kNext[static_cast<std::size_t>(state)][byte];
}

int KxZarRecScanner::Feed(unsigned char byte) {
  const int next = FindNext(state_, byte);
  const bool matched = next != kNoEntry;
  const int state = state_;
  switch (state) {
    case 0:
      if (!matched) return 0;
      state_ = next;
      return 1;
    case 1:
      state_ = 0;
      return byte == 0x00 ? 3 : 0;
    case 2:
      state_ = matched ? next : 24;
      return 201;
    case 18:
      state_ = 0;
      if (!matched) return 203;
      if (byte == 0x0F) return 202;
      if (byte == 0x07 || byte == 0x08) return 205;
      return 1;
    case 19:
      state_ = 0;
      return 10;
    case 22:
      state_ = 0;
      return byte == 0xFF ? 56 : 99;
    case 24:
      state_ = 0;
      if (!matched) return 203;
      return byte == 0x07 ? 205 : 1;
    default: {
      const int kind = KindOnFF(state);
      if (kind < 0) return 0;  // not a record state: stays where it is
      state_ = 0;
      return byte == 0xFF ? kind : 0;
    }
  }
}
