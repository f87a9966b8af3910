#pragma once
// How the ends inside a poem fall into couplets: the one rule by which the
// screen's layout, its painting and the printout's pages read a poem.
//
// The library writes a verse as its first hemistich, a hemistich end (code
// 560; "\p}" in a printed poem), its second hemistich and a verse end (code
// 610; "\pl"). Other texts end every hemistich and then the verse. So a
// verse end ends the second hemistich of a couplet that is open, and
// otherwise only a line: what stands since the last couplet is a verse of
// its own, across both columns. A reader that took every end for a
// hemistich's, as if each hemistich had an end of its own, put every second
// verse of the library out of step: its first hemistich in the second
// column and its second hemistich on a line of its own.
namespace view {

class Couplets {
 public:
  enum class Part { First, Second, OwnLine };

  // What a hemistich end ends: the hemistich that is open.
  Part AtHemistichEnd() const { return hemistichs_ % 2 ? Part::Second : Part::First; }
  // What a verse end, or the poem's end, ends.
  Part AtVerseEnd() const { return hemistichs_ % 2 ? Part::Second : Part::OwnLine; }
  // Counts an end as the part it ended. A layout that cannot take an end
  // yet (its line is full) asks again when it reads the end once more, and
  // counts it then.
  void Ended(Part part) {
    if (part != Part::OwnLine) ++hemistichs_;
  }
  // Hemistichs ended since the poem began.
  int Hemistichs() const { return hemistichs_; }

 private:
  int hemistichs_ = 0;
};

}  // namespace view
