// The list rows' own in-line codes, read as a table of rows and what the
// reader makes of them, hostile rows included.
#include <gtest/gtest.h>

#include <string>

#include "controls/listrowreader.h"

namespace {

using controls::ListRowReader;

// A row read whole: c<byte> for characters, |C| between cells, \X(p,..)
// for codes, and nothing after the end.
std::string Read(std::string_view row) {
  ListRowReader reader(row);
  std::string out;
  for (int guard = 0; guard < 1000; ++guard) {
    const ListRowReader::Item item = reader.Next();
    switch (item.kind) {
      case ListRowReader::Kind::End:
        return out;
      case ListRowReader::Kind::CellEnd:
        out += "|C|";
        break;
      case ListRowReader::Kind::Char:
        out += "c" + std::to_string(item.ch) + " ";
        break;
      case ListRowReader::Kind::Code: {
        out += std::string("\\") + item.code + "(";
        for (int i = 0; i < ListRowReader::ParamCount(item.code); ++i)
          out += (i ? "," : "") + std::to_string(item.params[static_cast<std::size_t>(i)]);
        out += ") ";
        break;
      }
    }
  }
  return out + "...";
}

struct Case {
  std::string row;
  std::string read;
};

TEST(ListRowReader, RowsAsTheListReadsThem) {
  const Case cases[] = {
      {"ab", "c97 c98 "},
      {"a\\Cb", "c97 |C|c98 "},
      {"\\\\", "c92 "},
      {"\\065", "c65 "},
      {"\\300", "c44 "},  // the low 8 bits
      // Fewer than three digits: a backslash that opens a code.
      {"\\12x", "\\1() c50 c120 "},
      {"\\f\\255\\000\\000a\\E", "\\f(255,0,0) c97 \\E() "},
      {"\\k\\000\\000\\000\\017w\\E", "\\k(0,0,0,17) c119 \\E() "},
      {"\\j\\001\\002", "\\j(1,2) "},
      {"\\T\\084\\G\\002", "\\T(84) \\G(2) "},
      // Parameters past the row's end end the row there.
      {"a\\f\\255\\000", "c97 "},
      {"a\\k\\001", "c97 "},
      {"a\\j", "c97 "},
      {"a\\", "c97 "},
      // A zero byte ends the row; an escaped zero is a byte like others.
      {std::string("a\0b", 3), "c97 "},
      {"\\000b", "c0 c98 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.row), c.read) << c.row;
}

TEST(ListRowReader, RestartReadsTheRowAgain) {
  ListRowReader reader("x\\Cy");
  EXPECT_EQ(reader.Next().ch, 'x');
  reader.Restart();
  EXPECT_EQ(reader.Next().ch, 'x');
  EXPECT_EQ(reader.Next().kind, ListRowReader::Kind::CellEnd);
}

TEST(ListRowReader, ValueIsMostSignificantFirst) {
  ListRowReader reader("\\k\\001\\002\\003\\004");
  const ListRowReader::Item item = reader.Next();
  EXPECT_EQ(item.Value(4), 0x01020304u);
  EXPECT_EQ(item.Value(2), 0x0102u);
}

}  // namespace
