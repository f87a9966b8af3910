#pragma once
// The library laid out in global paragraph order, as the numbered data files
// store it. Every writer step reads from here.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "librarymodel.h"
#include "tokenencoder.h"

namespace builder {

struct LaidParagraph {
  const Paragraph* source = nullptr;    // null for a filler paragraph
  int book = 0, section = 0, page = 0;  // 0-based; page as stored in the index
  std::int32_t contentsEntry = 0;       // node number - 1
  bool opensPage = false;
  // The paragraph whose text is written: the source, or the filler. Its
  // words are parsed once to count them and again as the texts are
  // written, so the layout holds no word of the text.
  const Paragraph* text = nullptr;
  std::int32_t link = -1;   // commentary link number carried, -1 none
  std::int32_t offset = 0;  // text offset in file 79
};

struct LaidSection {
  std::string name;  // data encoding
  std::int32_t first = 0, last = 0;
  int firstPageNo = 1, pageCount = 0;
  std::uint32_t firstPageRecord = 0;
  std::vector<std::int32_t> pageFirst;  // first paragraph of each page
};

struct LaidBook {
  std::string title, shortTitle;  // data encoding
  std::int32_t first = 0, end = 0;
  std::uint32_t firstSection = 0;
  std::vector<LaidSection> sections;
};

struct ContentsNode {
  std::string text;                     // data encoding
  int book = 0, section = 0, page = 0;  // as the paragraph index addresses the node's paragraph
  std::int32_t parag = 0;
  std::uint32_t next = 0, child = 0, prev = 0;  // node numbers from 1, 0 none
};

struct LinkRecord {
  std::int32_t parag;
  std::int16_t word;
  std::int8_t book;
};

struct Layout {
  const Library* library = nullptr;
  std::vector<LaidBook> books;
  std::vector<LaidParagraph> paragraphs;
  std::vector<ContentsNode> nodes;  // node n at index n - 1
  std::vector<std::string> commonWords;
  std::vector<std::vector<LinkRecord>> links;  // by link number
  std::vector<std::int32_t> footnoteGroups;    // every group offset written
  std::deque<Volume> placeholderVolumes;       // sources of the books the library lacks
};

// One step that writes numbered data files into the DATA folder. The word
// index and dictionary writers join the list with their own steps.
struct WriterStep {
  std::string name;
  std::function<bool(const Layout&, const std::string& data_folder, std::string* error)> run;
};

}  // namespace builder
