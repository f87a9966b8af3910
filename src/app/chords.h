#pragma once
// Key chords as the command line writes them ("Ctrl+Tab Enter F1 a"):
// letters, digits, the signs of the US keyboard but "+" ("?" shifted as
// the keyboard shifts it), F1-F12, Enter, Esc, Tab, Space, the arrows, PgUp,
// PgDn, Home, End, Ins, Del, Caps (Caps Lock), each with any of Ctrl+, Alt+ and Shift+,
// separated by blanks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Chord {
  int key = 0;  // virtual key
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  friend bool operator==(const Chord&, const Chord&) = default;
};

// Null, with `error` naming the chord, when one cannot be read.
std::optional<std::vector<Chord>> ParseChords(std::string_view text, std::string& error);
// Presses the chord: modifiers down, the key down and up, modifiers up.
void InjectChord(const Chord& chord);
