/*
 * Measures how varied a library's texts are and which commentary passages quote nothing from the
 * paragraph they explain. MeasureLibrary walks the chosen books, strips each paragraph's markup
 * with PlainText, which also gathers the footnote lines, and counts what Sentences cuts from the
 * rest. Sentences and footnote lines have their blanks normalised first, so that spacing alone
 * does not make two of them distinct. DescribeStatistic puts the resulting numbers into one line
 * of text.
 */
#include "librarystatistic.h"

#include <map>

namespace builder {
namespace {

const std::string kWhite = " \t\r\n";
// Trimmed from both ends of a sentence: blanks, quotation marks, brackets and
// the Arabic-script comma and semicolon.
const std::vector<std::string> kEdges = {" ", "\t", "\r", "\n", "«", "»", "\"", "(", ")", ":",
                                         "؛", "،",  "-",  "*",  "/", ",", ";",  "=", "'"};

// Passes over the marks repeat until one removes nothing, since taking off one mark can bare
// another that stands earlier in the list: ("word") loses its brackets in the first pass and its
// quotation marks in the second. Marks are compared as whole strings because some take two bytes
// in UTF-8.
std::string TrimEdges(std::string s) {
  for (bool again = true; again && !s.empty();) {
    again = false;
    for (const std::string& e : kEdges) {
      if (s.size() >= e.size() && s.compare(0, e.size(), e) == 0) {
        s.erase(0, e.size());
        again = true;
      }
      if (s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) {
        s.erase(s.size() - e.size());
        again = true;
      }
    }
  }
  return s;
}

// Runs of blanks, line ends and hemistich marks become one space.
std::string Normalised(const std::string& s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (kWhite.find(c) != std::string::npos || c == '/') {
      // Stays false while nothing is written yet, which drops leading blanks; a trailing run sets
      // it but no character follows to write the space. " a / b " becomes "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Bytes from 0x80 up count as letters, which lets Persian and Arabic text pass without decoding
// it. A piece of ASCII digits and marks alone, such as "12", has none.
bool HasLetter(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

// The «...» quotations of a plain text.
std::vector<std::string> Quotations(const std::string& plain) {
  std::vector<std::string> quotes;
  for (std::size_t at = plain.find("«"); at != std::string::npos; at = plain.find("«", at)) {
    const std::size_t end = plain.find("»", at);
    if (end == std::string::npos) break;
    // Both quotation marks are two bytes long in UTF-8, hence the 2 skipped at the start and taken
    // off the length.
    quotes.push_back(plain.substr(at + 2, end - at - 2));
    at = end;
  }
  return quotes;
}

// A quotation stands in a text when each of its pieces around an ellipsis does.
bool Quotes(const std::string& quote, const std::string& text) {
  std::string q = quote;
  // The ellipsis character is three bytes in UTF-8, as are the three dots that replace it, so one
  // search below finds either spelling.
  for (std::size_t at; (at = q.find("…")) != std::string::npos;) q.replace(at, 3, "...");
  bool any = false;
  for (std::size_t a = 0; a <= q.size();) {
    std::size_t b = q.find("...", a);
    if (b == std::string::npos) b = q.size();
    const std::string piece = Normalised(TrimEdges(q.substr(a, b - a)));
    if (!piece.empty()) {
      if (text.find(piece) == std::string::npos) return false;
      any = true;
    }
    a = b + 3;
  }
  // A quotation with no words between its ellipses matches nothing, so it does not count as
  // quoting.
  return any;
}

template <typename T>
int Distinct(const std::vector<T>& all) {
  return int(std::set<T>(all.begin(), all.end()).size());
}

}  // namespace

// Footnotes and [# marks vanish from the result, while the words inside {h ...} and {q ...} stay.
// From "a[^x|y] {h b}" it returns "a b" and appends "x" and "y" to `notes`, which may be null when
// the footnotes are not wanted.
std::string PlainText(const std::string& markup, std::vector<std::string>* notes) {
  std::string out;
  for (std::size_t i = 0; i < markup.size();) {
    if (markup.compare(i, 2, "[^") == 0 || markup.compare(i, 2, "[#") == 0) {
      std::size_t close = markup.find(']', i);
      // A mark that is never closed reaches to the end of the text, and the step past `close` then
      // ends the loop.
      if (close == std::string::npos) close = markup.size();
      if (markup[i + 1] == '^' && notes)
        for (std::size_t a = i + 2; a <= close;) {
          std::size_t b = markup.find('|', a);
          if (b == std::string::npos || b > close) b = close;
          const std::string line = Normalised(markup.substr(a, b - a));
          if (!line.empty()) notes->push_back(line);
          a = b + 1;
        }
      i = close + 1;
    } else if (markup.compare(i, 3, "{h ") == 0 || markup.compare(i, 3, "{q ") == 0) {
      i += 3;
    } else if (markup[i] == '}') {
      ++i;
    } else {
      out += markup[i++];
    }
  }
  return out;
}

std::vector<std::string> Sentences(const std::string& plain) {
  std::vector<std::string> out;
  std::string current;
  // Closes the sentence gathered so far. Pieces without a letter are dropped, so empty stretches
  // between two end marks add nothing.
  auto end = [&]() {
    const std::string s = Normalised(TrimEdges(current));
    if (HasLetter(s)) out.push_back(s);
    current.clear();
  };
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    if (c == '.' && i + 1 < plain.size() && plain[i + 1] == '.') {  // an ellipsis ends no sentence
      while (i + 1 < plain.size() && plain[i + 1] == '.') current += plain[i++];
      // The loop above copied all the dots but the last and left i on it; this adds that last one.
      current += c;
    } else if (c == '.' || c == '?' || c == '!' || c == '\n') {
      end();
    } else if (plain.compare(i, 2, "؟") == 0) {
      end();
      // Steps over the second byte of the Arabic question mark.
      ++i;
    } else {
      current += c;
    }
  }
  end();
  return out;
}

// An empty `only` measures the whole library. A commentary's base book is looked up among all
// books, so it need not be in `only`.
LibraryStatistic MeasureLibrary(const Library& library, const std::set<int>& only) {
  LibraryStatistic st;
  std::map<std::string, int> sentences;
  std::vector<std::string> notes, titles, shorts, briefs, briefs_ar;
  for (const auto& [n, book] : library.books) {
    if (!only.empty() && !only.count(n)) continue;
    ++st.books;
    titles.push_back(book.title);
    shorts.push_back(book.shortTitle);
    if (!book.brief.empty()) briefs.push_back(book.brief);
    if (!book.briefAr.empty() || !book.brief.empty())
      briefs_ar.push_back(book.briefAr.empty() ? book.brief : book.briefAr);
    // The base book's paragraphs through all its volumes, headings included, because commentsOn
    // counts them that way, from 1, as LayOut does when it links passages.
    std::vector<const Paragraph*> base;
    const auto b = library.books.find(book.commentaryOf);
    if (b != library.books.end())
      for (const Volume& v : b->second.volumes)
        for (const Paragraph& p : v.paragraphs) base.push_back(&p);
    for (const Volume& v : book.volumes)
      for (const Paragraph& p : v.paragraphs) {
        if (p.kind == ParagKind::kHeading) continue;
        const std::string plain = PlainText(p.text, &notes);
        for (const std::string& s : Sentences(plain)) ++sentences[s];
        if (!p.commentsOn || book.commentaryOf < 0) continue;
        ++st.passages;
        bool quoting = false;
        // A passage numbered past the end of its base book, such as 5 where the base has 4
        // paragraphs, has nothing to compare with and is listed as unquoting.
        if (std::size_t(p.commentsOn) <= base.size()) {
          // The base text is normalised like the quoted pieces, or a differing line end would hide
          // a match. Passing null keeps its footnotes out of this book's count.
          const std::string text = Normalised(PlainText(base[std::size_t(p.commentsOn) - 1]->text, nullptr));
          for (const std::string& q : Quotations(plain)) quoting = quoting || Quotes(q, text);
        }
        if (!quoting) st.unquoting.push_back(p.pos);
      }
  }
  for (const auto& [s, count] : sentences) {
    st.sentences += count;
    // Among equally frequent sentences the first in the map's byte order is kept, so the result is
    // the same on each run.
    if (count > st.most_repeated_count) {
      st.most_repeated_count = count;
      st.most_repeated = s;
    }
  }
  st.distinct_sentences = int(sentences.size());
  st.footnote_lines = int(notes.size());
  st.distinct_footnote_lines = Distinct(notes);
  st.distinct_titles = Distinct(titles);
  st.distinct_short_titles = Distinct(shorts);
  st.distinct_briefs = Distinct(briefs);
  st.distinct_briefs_ar = Distinct(briefs_ar);
  return st;
}

std::string DescribeStatistic(const LibraryStatistic& s) {
  std::string out = "texts: " + std::to_string(s.sentences) + " sentences, " + std::to_string(s.distinct_sentences) +
                    " distinct, the most repeated " + std::to_string(s.most_repeated_count) + " times (" +
                    s.most_repeated + "); footnotes: " + std::to_string(s.footnote_lines) + " lines, " +
                    std::to_string(s.distinct_footnote_lines) + " distinct; " + std::to_string(s.books) +
                    " books: " + std::to_string(s.distinct_titles) + " distinct titles, " +
                    std::to_string(s.distinct_short_titles) + " distinct short titles, " +
                    std::to_string(s.distinct_briefs) + " and " + std::to_string(s.distinct_briefs_ar) +
                    " distinct briefs; commentary passages: " + std::to_string(s.passages) + ", " +
                    std::to_string(s.unquoting.size()) + " quoting no words of their base paragraph";
  // Names at most the first three places: five of them give three positions followed by ", ...)",
  // and none leaves the brackets out altogether.
  for (std::size_t i = 0; i < s.unquoting.size() && i < 3; ++i) out += (i ? ", " : " (") + s.unquoting[i].Where();
  if (!s.unquoting.empty()) out += s.unquoting.size() > 3 ? ", ...)" : ")";
  return out;
}

}  // namespace builder
