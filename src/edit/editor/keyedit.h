#pragma once
// What one key makes of a text, gathered before any of it is put in: the
// glyph typed or erased, its neighbours' new forms, the form a word's last
// letter takes where the word ends. The editor puts it in with one splice,
// so that a key measures the rows once (in a long note each measure copies
// every row); the bytes [from, to) of the text become `bytes`.
#include <cstdint>
#include <string>
#include <string_view>

namespace edit {

class KeyEdit {
 public:
  // No change yet, where the key is typed.
  KeyEdit(std::string_view text, int at) : text_(text), from_(at), to_(at) {}

  // The text as the key leaves it: its byte at `pos`, 0 outside it.
  std::uint8_t At(int pos) const;
  int Length() const { return static_cast<int>(text_.size()) - (to_ - from_) + static_cast<int>(bytes_.size()); }
  // The byte at `pos` of the text as the key leaves it becomes `b`; nothing
  // outside the text.
  void Set(int pos, std::uint8_t b);
  // `bytes` go in before the byte at `pos` (the text's end at most), which
  // is where the key's change is or next to it.
  void Insert(int pos, std::string_view bytes);
  // The `count` bytes from `pos` go, all of them inside the text.
  void Erase(int pos, int count);
  // The byte at `pos` becomes `b` as the key's own change (a lam and the
  // alef typed after it become one glyph), not a neighbour's new form.
  void Put(int pos, std::uint8_t b);

  // The key's own change, apart from its neighbours' new forms: the bytes
  // [at, at + removed) of the text became `inserted` bytes. Insert, Erase
  // and Put make it; nothing else of a key may.
  struct Change {
    int at = -1, removed = 0, inserted = 0;
  };
  const Change& KeysChange() const { return change_; }

  // The splice: [From(), To()) of the text becomes Bytes().
  int From() const { return from_; }
  int To() const { return to_; }
  const std::string& Bytes() const { return bytes_; }
  // Whether the text stays as it was.
  bool Unchanged() const;

 private:
  // The change covers `pos` (or reaches up to it, for an insertion).
  void Cover(int pos);

  std::string_view text_;
  int from_, to_;
  std::string bytes_;
  Change change_;
};

}  // namespace edit
