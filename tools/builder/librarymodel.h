#pragma once
// The library as the sources describe it, before it is laid out into files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace builder {

// Where a piece of source came from, for error messages.
struct SourcePos {
  std::string file;
  int line = 0;
  std::string Where() const { return file + ":" + std::to_string(line); }
};

enum class ParagKind { kText, kHeading, kPoem, kCentre };

struct Paragraph {
  ParagKind kind = ParagKind::kText;
  std::string text;  // UTF-8 with the inline markup of the source format
  SourcePos pos;
  int headingLevel = 0;    // kHeading: 1 or more, a contents node
  int commentsOn = 0;      // commentary passage on this paragraph of the base book (1-based), 0 none
  bool newPage = false;    // the paragraph opens a page
  bool emptyLink = false;  // the paragraph carries a commentary link that names no passage
};

struct Volume {
  std::string name;
  int firstPage = 1;
  SourcePos pos;
  std::vector<Paragraph> paragraphs;
};

// Hand-written material from which the longer parts of books are composed:
// a book's own (each sentence entry a short passage that may carry its own
// footnotes) or, for books without any, the language's.
struct Material {
  std::vector<std::string> sentences, headings, notes, verses;
};

struct Book {
  int number = -1;
  std::string language = "fa";
  int writer = -1;
  std::string title, shortTitle, brief, notes;
  // The brief and notes of the second data set (Arabic and English
  // interfaces); the Persian ones stand in while they are empty.
  std::string briefAr, notesAr;
  std::vector<int> related;
  int commentaryOf = -1;  // base book this commentary explains
  std::int32_t baseValue = 0;
  SourcePos pos;
  std::vector<Volume> volumes;
  Material material;  // the book's own; empty: the language's
};

struct Writer {
  int number = -1;
  std::string name;
  std::vector<std::string> bio;
  // Name and biography in the second data set; empty: the Persian ones.
  std::string nameAr;
  std::vector<std::string> bioAr;
  SourcePos pos, posAr;
};

struct HelpTopic {
  std::int32_t id = 0;
  std::string title;
  std::vector<std::string> lines;
};

// A text of the about boxes: its title and its paragraphs, one a line.
struct AboutText {
  std::string title;
  std::vector<std::string> lines;
};

struct Library {
  std::map<int, Book> books;
  std::map<int, Writer> writers;
  std::map<std::string, std::vector<HelpTopic>> help;  // by language: fa, ar, en
  std::map<std::string, Material> material;            // by language
  // The about boxes' texts by language (fa, ar, en), then by box: "maker"
  // about the maker, "program" about the program.
  std::map<std::string, std::map<std::string, AboutText>> about;
};

}  // namespace builder
