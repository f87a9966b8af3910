/*
 * Turns a folder of line-based text sources into the library model of books, writers, help topics
 * and about texts. ReadFolder passes the sorted files to ReadText, which follows the @ directives
 * as a state machine and puts plain lines into whatever the last directive opened. A @compose is
 * only noted in composes_, because the material it draws on may come later; Finish turns these
 * requests into paragraphs through ComposeInto and then checks books and writers, so it must run
 * after the last ReadText. The first error ends the reading and leaves its position and message in
 * error_.
 */
#include "sourcereader.h"

#include <algorithm>
#include <tuple>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tavlformat.h"

namespace builder {
using namespace data;  // the builder writes the layouts of data's files
namespace {

// Strips carriage returns too: files are read in binary, so a line that ended in CR LF still
// carries its CR.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The whole string must be a number: "12" passes, while "12x" uses 2 of its 3 characters and fails
// with v already set to 12. Empty or overflowing input makes stoi throw, which counts as failure
// too. Signs are accepted, so callers check the range themselves.
bool ParseInt(const std::string& s, int* v) {
  try {
    std::size_t used = 0;
    *v = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// "texts/fa.txt" gives "fa", which ReadText uses as the language key for help, about texts and
// shared material.
std::string Stem(const std::string& name) { return std::filesystem::path(name).stem().string(); }

// A small deterministic generator: the same sources always give the same library.
struct Lcg {
  std::uint32_t state;
  std::uint32_t Next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    // The low 8 bits are dropped because, modulo a power of two, they repeat in short cycles. A
    // bound of 0 gives 0 instead of a division by zero.
    return bound ? (state >> 8) % bound : 0;
  }
};

// Several sentences of the language's material at random, now and then one
// emphasised as a quotation and one followed by a footnote.
std::string LanguagePassage(const Material& m, int i, Lcg* rng) {
  std::string text;
  // Gives 3 to 6 sentences, so the second one (s == 1), which the cases below decorate, exists in
  // each passage.
  const int sentences = 3 + int(rng->Next(4));
  for (int s = 0; s < sentences; ++s) {
    if (s) text += ' ';
    std::string sentence = m.sentences[rng->Next(std::uint32_t(m.sentences.size()))];
    if (i % 13 == 7 && s == 1) sentence = "{q " + sentence + "}";
    text += sentence;
    // Paragraphs 3, 10, 17 and so on get a footnote; of these 3, 17 and 31 get two notes joined by
    // a bar. In paragraph 59 the quotation case applies as well, and the footnote then follows the
    // closing brace.
    if (s == 1 && i % 7 == 3 && !m.notes.empty())
      text += "[^" + m.notes[rng->Next(std::uint32_t(m.notes.size()))] +
              (i % 14 == 3 ? " | " + m.notes[rng->Next(std::uint32_t(m.notes.size()))] : "") + "]";
  }
  return text;
}

}  // namespace

// Always returns false, so that a caller can record the error and give up in one return statement.
bool SourceReader::Fail(const SourcePos& pos, const std::string& message) {
  error_ = pos.Where() + ": " + message;
  return false;
}

bool SourceReader::ReadFolder(const std::string& folder, Library* library) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
  if (ec) return Fail({folder, 0}, "cannot read the source folder");
  if (files.empty()) return Fail({folder, 0}, "no source files");
  // Directories are walked in no specified order. Sorting fixes it, which matters when a book
  // continues in several files: its volumes are appended in file order.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Copying through rdbuf leaves the state of the file stream as opening set it, so this catches
    // a file that could not be opened. An empty file passes as empty text.
    if (!in && !in.eof()) return Fail({f.string(), 0}, "cannot read the file");
    if (!ReadText(f.string(), ss.str(), library)) return false;
  }
  return Finish(library);
}

// Context and pending attributes are local, so each text starts outside any book and must name one
// with @book before it can add to it.
bool SourceReader::ReadText(const std::string& name, const std::string& text, Library* library) {
  enum class Ctx { kNone, kBook, kWriter, kWriterAr, kTopic, kMaterial, kBookMaterial, kAbout };
  Ctx ctx = Ctx::kNone;
  Book* book = nullptr;
  Writer* writer = nullptr;
  HelpTopic* topic = nullptr;
  AboutText* about = nullptr;
  std::vector<std::string>* material = nullptr;
  const std::string language = Stem(name);
  Paragraph next;  // attributes for the paragraph being collected
  std::string collected;
  SourcePos start;
  bool poem = false;

  auto flush = [&]() -> bool {
    // With no text collected the pending attributes stay, so a blank line between @centre and its
    // paragraph loses nothing.
    if (collected.empty()) return true;
    if (ctx == Ctx::kBook) {
      if (book->volumes.empty()) return Fail(start, "a paragraph before the first @volume");
      next.text = collected;
      next.pos = start;
      // Applied only now, so @poem wins over @centre when both stand before the same paragraph.
      if (poem) next.kind = ParagKind::kPoem;
      book->volumes.back().paragraphs.push_back(next);
      // Attributes hold for one paragraph; the next one starts from the defaults.
      next = Paragraph{};
      poem = false;
    } else if (ctx == Ctx::kWriter || ctx == Ctx::kWriterAr) {
      (ctx == Ctx::kWriter ? writer->bio : writer->bioAr).push_back(collected);
    } else {
      return Fail(start, "text outside a book or writer");
    }
    collected.clear();
    return true;
  };

  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  while (std::getline(in, raw)) {
    ++line_no;
    const SourcePos pos{name, line_no};
    const std::string line = Trim(raw);
    // Tested before the blank line, so a comment inside a paragraph does not split it.
    if (!line.empty() && line[0] == '#') continue;
    // A blank line ends a paragraph but not the context: later lines of a topic, about text or
    // material list still go to the same place.
    if (line.empty()) {
      if (!flush()) return false;
      continue;
    }
    if (line[0] != '@') {
      if (ctx == Ctx::kTopic) {
        topic->lines.push_back(line);
      } else if (ctx == Ctx::kAbout) {
        about->lines.push_back(line);
      } else if (ctx == Ctx::kMaterial || ctx == Ctx::kBookMaterial) {
        material->push_back(line);
      } else {
        // The position of the first line stands for the whole paragraph. Prose lines are joined by
        // a blank, while a poem keeps its line breaks.
        if (collected.empty())
          start = pos;
        else
          collected += poem ? "\n" : " ";
        collected += line;
      }
      continue;
    }
    // Must run before the directive changes ctx or next, or the collected text would land in the
    // wrong place or take attributes meant for the paragraph after it.
    if (!flush()) return false;
    if (ctx == Ctx::kBookMaterial) ctx = Ctx::kBook;  // a book's material ends at the next directive
    const auto sp = line.find(' ');
    // "@heading 2 Title" gives the key "heading" and the argument "2 Title"; without a blank the
    // key is the rest of the line and the argument is empty.
    const std::string key = line.substr(1, sp == std::string::npos ? std::string::npos : sp - 1);
    const std::string arg = sp == std::string::npos ? "" : Trim(line.substr(sp + 1));
    int n = 0;
    auto need_book = [&]() { return ctx == Ctx::kBook ? true : Fail(pos, "@" + key + " outside a book"); };
    if (key == "book") {
      if (!ParseInt(arg, &n) || n < 0 || n >= kBookCount) return Fail(pos, "book number must be 0 to 74");
      ctx = Ctx::kBook;
      book = &library->books[n];
      // A book may be opened again to continue it; its position stays that of the first @book.
      if (book->number < 0) {
        book->number = n;
        book->pos = pos;
      }
    } else if (key == "author" || key == "author-ar") {
      const bool arabic = key == "author-ar";
      const auto sp2 = arg.find(' ');
      // A lone number passes ParseInt, since substr then takes the whole argument, and is refused
      // by the npos test. As arg is trimmed, a blank in it guarantees a name after it.
      if (!ParseInt(arg.substr(0, sp2), &n) || n < 0 || n >= kWriterCount || sp2 == std::string::npos)
        return Fail(pos, "@" + key + " needs a number 0 to 50 and a name");
      ctx = arabic ? Ctx::kWriterAr : Ctx::kWriter;
      writer = &library->writers[n];
      std::string& entry = arabic ? writer->nameAr : writer->name;
      if (!entry.empty()) return Fail(pos, "@" + key + " of writer " + std::to_string(n) + " is given twice");
      entry = Trim(arg.substr(sp2 + 1));
      (arabic ? writer->posAr : writer->pos) = pos;
      // Only @author sets the number, which lets Finish recognise a writer that has nothing but an
      // Arabic entry.
      if (!arabic) writer->number = n;
    } else if (key == "brief-ar" || key == "notes-ar") {
      if (!need_book()) return false;
      (key == "brief-ar" ? book->briefAr : book->notesAr) = arg;
    } else if (key == "topic") {
      const auto sp2 = arg.find(' ');
      if (!ParseInt(arg.substr(0, sp2), &n)) return Fail(pos, "@topic needs an id and a title");
      ctx = Ctx::kTopic;
      library->help[language].push_back(HelpTopic{n, sp2 == std::string::npos ? "" : Trim(arg.substr(sp2 + 1)), {}});
      topic = &library->help[language].back();
    } else if (key == "about") {
      const auto sp2 = arg.find(' ');
      const std::string box = arg.substr(0, sp2);
      if (box != "maker" && box != "program") return Fail(pos, "@about names the box: maker or program");
      if (library->about[language].count(box)) return Fail(pos, "@about " + box + " is given twice");
      ctx = Ctx::kAbout;
      about = &library->about[language][box];
      about->title = sp2 == std::string::npos ? "" : Trim(arg.substr(sp2 + 1));
    } else if (key == "sentences" || key == "headings" || key == "notes" || key == "verses") {
      // Directly in a book @notes is a text field like @brief, not a material list. Since the next
      // directive also ends a book's material, this holds after the book's @sentences too.
      if (ctx == Ctx::kBook && key == "notes") {
        book->notes = arg;
        continue;
      }
      // In a book: the book's own material; elsewhere: the language's.
      Material& m = ctx == Ctx::kBook ? book->material : library->material[language];
      ctx = ctx == Ctx::kBook ? Ctx::kBookMaterial : Ctx::kMaterial;
      // Lines are appended, so a second directive of the same kind extends the list.
      material = key == "sentences"  ? &m.sentences
                 : key == "headings" ? &m.headings
                 : key == "notes"    ? &m.notes
                                     : &m.verses;
    } else if (key == "language") {
      if (!need_book()) return false;
      if (arg != "fa" && arg != "ar") return Fail(pos, "language must be fa or ar");
      book->language = arg;
    } else if (key == "writer") {
      if (!need_book()) return false;
      if (!ParseInt(arg, &n) || n < 0 || n >= kWriterCount) return Fail(pos, "writer must be 0 to 50");
      book->writer = n;
    } else if (key == "title" || key == "short" || key == "brief") {
      if (!need_book()) return false;
      (key == "title" ? book->title : key == "short" ? book->shortTitle : book->brief) = arg;
    } else if (key == "related") {
      if (!need_book()) return false;
      std::istringstream nums(arg);
      std::string w;
      while (nums >> w) {
        if (!ParseInt(w, &n) || n < 0 || n >= kBookCount) return Fail(pos, "related books are 0 to 74");
        book->related.push_back(n);
      }
    } else if (key == "commentary-of") {
      if (!need_book()) return false;
      if (!ParseInt(arg, &n) || n < 0 || n >= kBookCount) return Fail(pos, "base book must be 0 to 74");
      book->commentaryOf = n;
    } else if (key == "base-value") {
      if (!need_book()) return false;
      if (!ParseInt(arg, &n)) return Fail(pos, "base value must be a number");
      book->baseValue = n;
    } else if (key == "volume") {
      if (!need_book()) return false;
      if (arg.empty()) return Fail(pos, "@volume needs a name");
      if (book->volumes.size() >= std::size_t(kMaxSections)) return Fail(pos, "a book has at most 8 volumes");
      book->volumes.push_back(Volume{arg, 1, pos, {}});
      next.newPage = true;
    } else if (key == "first-page") {
      if (!need_book()) return false;
      if (book->volumes.empty() || !ParseInt(arg, &n) || n < 1 || n > 30000)
        return Fail(pos, "@first-page needs a volume and a page 1 to 30000");
      book->volumes.back().firstPage = n;
    } else if (key == "page") {
      if (!need_book()) return false;
      next.newPage = true;
    } else if (key == "heading") {
      if (!need_book()) return false;
      const auto sp2 = arg.find(' ');
      if (!ParseInt(arg.substr(0, sp2), &n) || n < 1 || n > 8 || sp2 == std::string::npos)
        return Fail(pos, "@heading needs a level 1 to 8 and a text");
      if (book->volumes.empty()) return Fail(pos, "a heading before the first @volume");
      // The heading uses up the pending attributes: after @page it is the heading that opens the
      // page, not the text below it. The poem flag is kept apart and still waits for the next
      // text.
      next.kind = ParagKind::kHeading;
      next.headingLevel = n;
      next.text = Trim(arg.substr(sp2 + 1));
      next.pos = pos;
      book->volumes.back().paragraphs.push_back(next);
      next = Paragraph{};
    } else if (key == "poem") {
      if (!need_book()) return false;
      poem = true;
    } else if (key == "centre") {
      if (!need_book()) return false;
      next.kind = ParagKind::kCentre;
    } else if (key == "on") {
      if (!need_book()) return false;
      // Only the lower bound is tested here, as the base book may stand in a file that is read
      // later.
      if (!ParseInt(arg, &n) || n < 1) return Fail(pos, "@on needs a paragraph number from 1");
      next.commentsOn = n;
    } else if (key == "empty-link") {
      if (!need_book()) return false;
      next.emptyLink = true;
    } else if (key == "compose") {
      if (!need_book()) return false;
      std::istringstream nums(arg);
      int count = 0, perPage = 6, headingEvery = 0, poem_every = kPoemEvery;
      if (!(nums >> count) || count < 1) return Fail(pos, "@compose needs a paragraph count");
      // A value left out keeps its default: "20 5" means 20 paragraphs, 5 to a page, no headings.
      // A word that is no number stores 0, so "20 x" fails the next test.
      nums >> perPage >> headingEvery >> poem_every;
      if (perPage < 1) return Fail(pos, "@compose: paragraphs per page must be at least 1");
      if (headingEvery < 0 || poem_every < 0) return Fail(pos, "@compose: intervals cannot be negative");
      if (book->volumes.empty()) return Fail(pos, "@compose before the first @volume");
      // Keeps the place as indexes, since the vectors still grow. The flush above has already
      // stored the text before the directive, so the paragraph count is the insertion point.
      composes_.push_back(Compose{book->number, int(book->volumes.size()) - 1, book->volumes.back().paragraphs.size(),
                                  count, perPage, headingEvery, poem_every, pos});
    } else {
      return Fail(pos, "unknown directive @" + key);
    }
  }
  // The last paragraph may end with the text, without a blank line after it.
  return flush();
}

// Deals the entries like a pack of cards: each comes once per round, then the pack is shuffled
// anew. The list must not be empty; ComposeInto sees to that before it draws.
const std::string& SourceReader::Draw(const std::vector<std::string>& list, Deck* deck) {
  if (deck->next >= deck->order.size()) {
    // A new round: every entry once, in an order fixed by the list's size
    // and the round (each round its own). The entries that closed the last
    // round do not open this one, so that no entry comes again within a
    // third of the list.
    const std::vector<std::size_t> last = deck->order;
    // For 9 entries the gap is 3: the last 3 of the old round are kept out of the first 3 places
    // of the new one, so at least 3 others lie between two uses of an entry. Below 3 entries the
    // gap is 0 and an entry may close one round and open the next.
    const std::size_t gap = list.size() / 3;
    Lcg rng{static_cast<std::uint32_t>(list.size() * 2654435761u + 40503u * ++deck->round)};
    deck->order.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) deck->order[i] = i;
    for (std::size_t i = list.size(); i > 1; --i)
      std::swap(deck->order[i - 1], deck->order[rng.Next(std::uint32_t(i))]);
    if (!last.empty()) {
      auto recent = [&](std::size_t entry) {
        return std::find(last.end() - long(gap), last.end(), entry) != last.end();
      };
      // Each recent entry in the opening places is swapped with one from further back that is not
      // recent. The inner search cannot run off the end, because at most gap entries are recent
      // and the places behind the opening number at least twice that.
      for (std::size_t i = 0, j = gap; i < gap; ++i) {
        if (!recent(deck->order[i])) continue;
        while (recent(deck->order[j])) ++j;  // a third of the list is never recent
        std::swap(deck->order[i], deck->order[j]);
      }
    }
    deck->next = 0;
  }
  return list[deck->order[deck->next++]];
}

// A book with material of its own makes each paragraph of one passage of it,
// drawn in turn, and takes headings and poems from its own lists only; a book
// without draws from its language's material at random.
bool SourceReader::ComposeInto(Library* library, const Compose& c) {
  Book& book = library->books[c.book];
  // Headings or notes alone do not make material of its own; such a book still draws from its
  // language, headings included.
  const bool own = !book.material.sentences.empty() || !book.material.verses.empty();
  const Material& m = own ? book.material : library->material[book.language];
  if (!own && m.sentences.size() < 4) return Fail(c.pos, "no sentence material for book " + std::to_string(c.book));
  // A poem takes two verses, and without sentences there is no prose to fall back on.
  if (own && m.sentences.empty() && m.verses.size() < 2) return Fail(c.pos, "a book of verses needs at least two");
  // The seed depends on the place alone, so random passages stay the same when other books change.
  // A paragraph added before the @compose shifts c.at and with it the text.
  Lcg rng{static_cast<std::uint32_t>(c.book * 7919 + c.volume * 104729 + int(c.at) * 31 + 17)};
  // Decks are kept per list, so several @compose requests of one book go on with the same round
  // instead of starting over.
  auto pick = [&](const std::vector<std::string>& list) -> std::string {
    return own ? Draw(list, &decks_[&list]) : list[rng.Next(std::uint32_t(list.size()))];
  };
  std::vector<Paragraph> made;
  for (int i = 0; i < c.count; ++i) {
    const bool heading = c.headingEvery > 0 && i % c.headingEvery == 0 && !m.headings.empty();
    if (heading) {
      Paragraph h;
      h.kind = ParagKind::kHeading;
      // Each third heading is of level 2: with a heading every 5 paragraphs, those at 0 and 5 are
      // level 1, at 10 level 2, at 15 level 1 again.
      h.headingLevel = (i / c.headingEvery) % 3 == 2 ? 2 : 1;
      h.text = pick(m.headings);
      h.pos = c.pos;
      h.newPage = i % c.perPage == 0;
      made.push_back(h);
    }
    Paragraph p;
    p.pos = c.pos;
    // The page break goes to the heading when there is one. Headings do not count towards perPage,
    // as i numbers the paragraphs only.
    p.newPage = i % c.perPage == 0 && !heading;
    // A book whose material is all verse composes poems only.
    const bool poem = (c.poem_every > 0 && i % c.poem_every == c.poem_every / 2) || m.sentences.empty();
    // With a poem every 5 paragraphs the remainder sought is 2, so poems fall on 2, 7 and 12. With
    // fewer than two verses the paragraph becomes prose.
    if (poem && m.verses.size() >= 2) {
      p.kind = ParagKind::kPoem;
      p.text = pick(m.verses);
      p.text += "\n" + pick(m.verses);
    } else {
      p.text = own ? pick(m.sentences) : LanguagePassage(m, i, &rng);
    }
    made.push_back(p);
  }
  // Composed paragraphs of a commentary carry no link: only a passage that
  // @on ties to a base paragraph (and that explains it) is linked.
  auto& paragraphs = book.volumes[std::size_t(c.volume)].paragraphs;
  // The headings right before the composed text head its first page: the
  // page opens with them.
  std::size_t heads = c.at;
  while (heads > 0 && paragraphs[heads - 1].kind == ParagKind::kHeading) --heads;
  // With c.at 5 and headings at 3 and 4, heads is 3: the break moves from the first composed
  // paragraph to paragraph 3, so the headings are not left on the page before.
  if (heads < c.at && !made.empty() && made.front().newPage) {
    made.front().newPage = false;
    paragraphs[heads].newPage = true;
  }
  // Moves all later paragraphs of the volume back, which is why Finish works from the last
  // insertion point to the first.
  paragraphs.insert(paragraphs.begin() + static_cast<long>(c.at), made.begin(), made.end());
  return true;
}

bool SourceReader::Finish(Library* library) {
  // Later requests first, so earlier insertion points stay valid.
  std::stable_sort(composes_.begin(), composes_.end(), [](const Compose& a, const Compose& b) {
    return std::tie(a.book, a.volume, a.at) > std::tie(b.book, b.volume, b.at);
  });
  for (const Compose& c : composes_)
    if (!ComposeInto(library, c)) return false;
  composes_.clear();
  // Checked only after composing, so a volume that consists of nothing but a @compose is not taken
  // for empty.
  for (auto& [n, book] : library->books) {
    if (book.title.empty() || book.shortTitle.empty())
      return Fail(book.pos, "book " + std::to_string(n) + " needs @title and @short");
    if (book.volumes.empty()) return Fail(book.pos, "book " + std::to_string(n) + " has no volume");
    for (auto& v : book.volumes) {
      if (v.paragraphs.empty()) return Fail(v.pos, "volume without paragraphs");
      v.paragraphs.front().newPage = true;
    }
    // A negative writer means that the book names none. The count test comes first because at()
    // throws for a missing number.
    if (book.writer >= 0 && (!library->writers.count(book.writer) || library->writers.at(book.writer).number < 0))
      return Fail(book.pos, "writer " + std::to_string(book.writer) + " is not defined");
  }
  // Covers writers that no book names; the error points to the Arabic entry, the only one given.
  for (const auto& [n, writer] : library->writers)
    if (writer.number < 0)
      return Fail(writer.posAr, "writer " + std::to_string(n) + " has an Arabic entry but no @author");
  return true;
}

}  // namespace builder
