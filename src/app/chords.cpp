/*
 * Turns a text of blank-separated chords into virtual keys with modifier flags, and plays a chord
 * as injected key events. ParseChords cuts out a word, strips its modifiers and gives the rest to
 * KeyOf; a single sign KeyOf does not know goes to the platform's US keyboard lookup. The first
 * word that cannot be read fails the whole text.
 */
#include "chords.h"

#include <cctype>

#include "platform/input.h"
#include "platform/keys.h"

namespace {

struct Named {
  const char* name;
  int key;
};

constexpr Named kNames[] = {
    {"Enter", platform::VK_RETURN}, {"Esc", platform::VK_ESCAPE}, {"Tab", platform::VK_TAB},
    {"Space", platform::VK_SPACE},  {"Left", platform::VK_LEFT},  {"Right", platform::VK_RIGHT},
    {"Up", platform::VK_UP},        {"Down", platform::VK_DOWN},  {"PgUp", platform::VK_PRIOR},
    {"PgDn", platform::VK_NEXT},    {"Home", platform::VK_HOME},  {"End", platform::VK_END},
    {"Ins", platform::VK_INSERT},   {"Del", platform::VK_DELETE}, {"Caps", platform::VK_CAPITAL},
};

// Compares without regard to case. The casts matter because tolower is undefined for a negative
// char.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The word must not be empty, since word[0] is read below; ParseChords keeps to this. A letter's
// virtual key is its capital's character code and a digit's is its own, so "a" gives 'A'.
std::optional<int> KeyOf(std::string_view word) {
  if (word.size() == 1) {
    const auto c = static_cast<unsigned char>(word[0]);
    if (std::isalpha(c)) return std::toupper(c);
    if (std::isdigit(c)) return c;
    return std::nullopt;
  }
  for (const Named& n : kNames)
    if (SameWord(word, n.name)) return n.key;
  // Three characters at most keep the number to two digits. "F12" gives n = 12 and so VK_F1 + 11;
  // "F0" and "F13" fall through to no key.
  if ((word[0] == 'F' || word[0] == 'f') && word.size() <= 3) {
    int n = 0;
    for (char c : word.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return platform::VK_F1 + n - 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<Chord>> ParseChords(std::string_view text, std::string& error) {
  std::vector<Chord> chords;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    // Only blanks were left. A text that is empty or all blanks gives an empty list, not an error.
    if (i == text.size()) break;
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    i = end;
    Chord chord;
    std::string_view rest = word;
    // Takes one modifier off the front at a time: "Ctrl+Shift+a" becomes "Shift+a", then "a". At
    // an unknown modifier the loop stops with the "+" still in the rest, so "Foo+a" finds no key
    // and is reported whole.
    for (;;) {
      const std::size_t plus = rest.find('+');
      // A lone "+" is no key of the list; what precedes a "+" is a modifier.
      if (plus == std::string_view::npos || plus == 0 || plus + 1 == rest.size()) break;
      const std::string_view modifier = rest.substr(0, plus);
      if (SameWord(modifier, "Ctrl"))
        chord.ctrl = true;
      else if (SameWord(modifier, "Alt"))
        chord.alt = true;
      else if (SameWord(modifier, "Shift"))
        chord.shift = true;
      else
        break;
      rest = rest.substr(plus + 1);
    }
    std::optional<int> key = KeyOf(rest);
    // A sign of the US keyboard is its key, shifted where the keyboard
    // shifts it ("?" is Shift+/).
    if (!key && rest.size() == 1 && rest[0] != '+')
      if (const auto stroke = platform::KeyForChar(static_cast<unsigned char>(rest[0]))) {
        key = stroke->vk;
        // Keeps a Shift that was written out even where the sign itself needs none.
        chord.shift = chord.shift || stroke->shift;
      }
    if (!key) {
      error = "unknown key chord \"" + std::string(word) + "\"";
      return std::nullopt;
    }
    chord.key = *key;
    chords.push_back(chord);
  }
  return chords;
}

void InjectChord(const Chord& chord) {
  if (chord.ctrl) platform::InjectKey(platform::VK_CONTROL, true);
  if (chord.alt) platform::InjectKey(platform::VK_MENU, true);
  if (chord.shift) platform::InjectKey(platform::VK_SHIFT, true);
  platform::InjectKeyPress(chord.key);
  // Modifiers are let go in the reverse order of pressing, and only after the key, so the key is
  // seen with all of them held.
  if (chord.shift) platform::InjectKey(platform::VK_SHIFT, false);
  if (chord.alt) platform::InjectKey(platform::VK_MENU, false);
  if (chord.ctrl) platform::InjectKey(platform::VK_CONTROL, false);
}
