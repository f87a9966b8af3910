// Times our word index and query engine against SQLite FTS5 and Xapian on
// one synthetic library: index build time and size, then each query class
// over the whole library and limited to 5 books, with the hit counts that
// every engine must agree on. Every engine is used as it is meant to be
// used for this task: FTS5 contentless, optimized, memory-mapped with a
// large page cache, one prepared statement, every hit's rowid read, the
// books as a column of the one MATCH; Xapian compacted, every hit read;
// ours fed the word texts as the library builder feeds them, the books
// chosen and the range set inside the timed region.
//
//   search_bench [--words N] [--dir FOLDER] [--wordlist FILE] [--only-ours 1] [--query I] [--repeat R]
//
// --only-ours builds and times our engine alone (for profiling).

#include <sqlite3.h>
#include <xapian.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchlibrary.h"
#include "data/indexinfo.h"
#include "data/kxqwildcard.h"
#include "data/kxsrhparag.h"
#include "data/wordindexwriter.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

uint64_t SizeOf(const fs::path& p) {
  if (fs::is_regular_file(p)) return fs::file_size(p);
  uint64_t n = 0;
  for (auto& e : fs::recursive_directory_iterator(p))
    if (e.is_regular_file()) n += e.file_size();
  return n;
}

// Best of a few runs after a warm-up, in milliseconds; the hit count of the
// last run.
int gRepeat = 9;

double Time(const std::function<int64_t()>& run, int64_t& hits) {
  hits = run();
  double best = 1e30;
  for (int i = 0; i < gRepeat; ++i) {
    const auto t = Clock::now();
    hits = run();
    best = std::min(best, Seconds(t) * 1000);
  }
  return best;
}

void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

struct QueryClass {
  std::string name;
  std::string ours;  // our query text (data encoding), or the pattern of a wildcard
  bool wildcard = false;
  std::string fts5;  // FTS5 MATCH expression
  Xapian::Query xapian;
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t totalWords = 20'000'000;
  fs::path dir = fs::temp_directory_path() / "tavelon-search-bench";
  std::string wordList = "/usr/share/hunspell/fa_IR.dic";
  bool onlyOurs = false;
  int onlyQuery = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--repeat"))
      gRepeat = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--query"))
      onlyQuery = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--only-ours"))
      onlyOurs = std::atoi(argv[i + 1]) != 0;
    else if (!std::strcmp(argv[i], "--words"))
      totalWords = std::stoull(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--dir"))
      dir = argv[i + 1];
    else if (!std::strcmp(argv[i], "--wordlist"))
      wordList = argv[i + 1];
  }
  BenchLibrary lib;
  std::string error;
  auto t0 = Clock::now();
  if (!MakeBenchLibrary(wordList, totalWords, 1234, lib, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const int32_t units = lib.UnitCount();
  std::printf("library: %zu words, %d paragraphs in 75 books, vocabulary %zu (generated in %.1f s)\n",
              lib.tokens.size(), units, lib.utf8.size(), Seconds(t0));
  fs::remove_all(dir);
  fs::create_directories(dir);

  // --- build: ours
  const data::WordIndexFiles files{(dir / "masks").string(), (dir / "words").string(), (dir / "postings").string(),
                                   (dir / "packed").string()};
  t0 = Clock::now();
  {
    // The word texts one by one, as the library builder hands them over.
    data::WordIndexWriter writer(lib.bookStarts, glyph::CollationTable().data());
    for (int32_t u = 0; u < units; ++u)
      for (uint32_t t = lib.unitStart[size_t(u)]; t < lib.unitStart[size_t(u) + 1]; ++t)
        writer.Add(std::string_view(lib.bytes[lib.tokens[t]]), u, uint16_t(t - lib.unitStart[size_t(u)]));
    if (!writer.Write(files, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  const double buildOurs = Seconds(t0);
  const uint64_t sizeOurs = SizeOf(files.masks) + SizeOf(files.words) + SizeOf(files.postings) + SizeOf(files.packed);

  // --- build: FTS5, contentless (the rowid is all a search needs), the
  // book of each paragraph as a column of its own, merged into one b-tree.
  sqlite3* db = nullptr;
  const std::string dbPath = (dir / "fts5.db").string();
  const std::string xapBuildPath = (dir / "xapian-build").string();
  const std::string xapPath = (dir / "xapian").string();
  double buildFts = 0, buildXap = 0;
  uint64_t sizeFts = 0, sizeXap = 0;
  auto bookToken = [](int b) { return "bk" + std::to_string(b); };
  if (!onlyOurs) {
    t0 = Clock::now();
    Check(sqlite3_open(dbPath.c_str(), &db), db, "open");
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr), db,
          "pragma");
    Check(sqlite3_exec(db,
                       "CREATE VIRTUAL TABLE t USING fts5(body, book, content='', detail=full, "
                       "tokenize='unicode61 remove_diacritics 0');"
                       "BEGIN;",
                       nullptr, nullptr, nullptr),
          db, "create");
    {
      sqlite3_stmt* ins = nullptr;
      Check(sqlite3_prepare_v2(db, "INSERT INTO t(rowid, body, book) VALUES (?, ?, ?)", -1, &ins, nullptr), db,
            "prepare");
      for (int32_t u = 0; u < units; ++u) {
        const std::string text = lib.UnitText(u), book = bookToken(lib.BookOf(u));
        sqlite3_bind_int(ins, 1, u);
        sqlite3_bind_text(ins, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, book.c_str(), int(book.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
      }
      sqlite3_finalize(ins);
    }
    Check(sqlite3_exec(db, "COMMIT; INSERT INTO t(t) VALUES('optimize');", nullptr, nullptr, nullptr), db, "commit");
    buildFts = Seconds(t0);
    sizeFts = SizeOf(dbPath);
    // Reads through a memory map and a page cache that holds the index.
    Check(sqlite3_exec(db, "PRAGMA mmap_size=4294967296; PRAGMA cache_size=-2097152;", nullptr, nullptr, nullptr), db,
          "pragma");

    // --- build: Xapian, then compacted as a database that is only read.
    t0 = Clock::now();
    {
      Xapian::WritableDatabase wdb(xapBuildPath, Xapian::DB_CREATE_OR_OVERWRITE);
      for (int32_t u = 0; u < units; ++u) {
        Xapian::Document doc;
        for (uint32_t t = lib.unitStart[size_t(u)]; t < lib.unitStart[size_t(u) + 1]; ++t)
          doc.add_posting(lib.utf8[lib.tokens[t]], Xapian::termpos(t - lib.unitStart[size_t(u)] + 1));
        doc.add_boolean_term("B" + std::to_string(lib.BookOf(u)));
        wdb.replace_document(Xapian::docid(u + 1), doc);
      }
      wdb.commit();
    }
    Xapian::Database(xapBuildPath).compact(xapPath);
    fs::remove_all(xapBuildPath);
    buildXap = Seconds(t0);
    sizeXap = SizeOf(xapPath);
  } else {
    Xapian::WritableDatabase empty(xapPath, Xapian::DB_CREATE_OR_OVERWRITE);
  }

  // --- engines ready for queries
  KxBitSet range(units);
  range.SetAll();
  t0 = Clock::now();
  KxWordsList list(files.masks, files.words, files.postings, &range, data::CompareMode::Forward,
                   glyph::CollationTable().data(), files.packed);
  if (!list.IsOk()) {
    std::fprintf(stderr, "our index did not open\n");
    return 1;
  }
  const double openOurs = Seconds(t0);
  data::IndexInfo info(units);
  info.Terms().SetWordList(&list, 1);
  KxQWildCard wild(list);
  KxWildCard* wildLists[4] = {&wild, nullptr, nullptr, nullptr};
  info.Terms().SetWildCards(wildLists);
  Xapian::Database xdb(xapPath);
  const Xapian::doccount docs = xdb.get_doccount();

  auto word = [&](size_t rank) { return lib.byRank[std::min(rank, lib.byRank.size() - 1)]; };
  auto ours = [&](size_t rank) { return lib.bytes[word(rank)]; };
  auto fts = [&](size_t rank) { return "\"" + lib.utf8[word(rank)] + "\""; };
  auto xap = [&](size_t rank) { return Xapian::Query(lib.utf8[word(rank)]); };
  auto xapOf = [](Xapian::Query::op op, std::vector<Xapian::Query> q, Xapian::termcount window = 0) {
    return Xapian::Query(op, q.begin(), q.end(), window);
  };
  const std::string prefixUtf8 = lib.utf8[word(50)].substr(0, 4);  // two letters of two bytes each
  const std::string prefixOurs = glyph::Utf8ToGlyphs(prefixUtf8).glyphs;

  std::vector<QueryClass> queries = {
      {"rare word", ours(5000), false, fts(5000), xap(5000)},
      {"common word", ours(2), false, fts(2), xap(2)},
      {"AND, two rare", ours(300) + " & " + ours(500), false, fts(300) + " AND " + fts(500),
       Xapian::Query(Xapian::Query::OP_AND, xap(300), xap(500))},
      {"AND, two common", ours(1) + " & " + ours(4), false, fts(1) + " AND " + fts(4),
       Xapian::Query(Xapian::Query::OP_AND, xap(1), xap(4))},
      {"OR of three", ours(20) + " | " + ours(40) + " | " + ours(80), false,
       fts(20) + " OR " + fts(40) + " OR " + fts(80), xapOf(Xapian::Query::OP_OR, {xap(20), xap(40), xap(80)})},
      {"phrase of two", ours(0) + " " + ours(1), false, "\"" + lib.utf8[word(0)] + " " + lib.utf8[word(1)] + "\"",
       xapOf(Xapian::Query::OP_PHRASE, {xap(0), xap(1)}, 2)},
      // Either order, at most 5 words between: FTS5's NEAR, Xapian's NEAR
      // over a window of 7 positions, ours a distance and its mirror.
      {"NEAR/5, either order", ours(3) + " -5- " + ours(6) + " | " + ours(6) + " -5- " + ours(3), false,
       "NEAR(" + fts(3) + " " + fts(6) + ", 5)", xapOf(Xapian::Query::OP_NEAR, {xap(3), xap(6)}, 7)},
      {"NOT", ours(10) + " & !" + ours(3), false, fts(10) + " NOT " + fts(3),
       Xapian::Query(Xapian::Query::OP_AND_NOT, xap(10), xap(3))},
      {"wildcard", prefixOurs + "*", true, "\"" + prefixUtf8 + "\" *",
       Xapian::Query(Xapian::Query::OP_WILDCARD, prefixUtf8)},
  };

  const std::vector<int> fiveBooks = {3, 17, 30, 48, 66};
  auto bookEnd = [&](int b) { return b + 1 < 75 ? lib.bookStarts[size_t(b) + 1] : units; };
  // A search over chosen books starts from the books: the search range of
  // their units and the word list's books mask are set for each search.
  KxBitSet fiveRange(units);
  auto runOurs = [&](const QueryClass& q, bool limited) -> int64_t {
    if (limited) {
      fiveRange.ClearAll();
      uint8_t mask[10] = {};
      for (int b : fiveBooks) {
        fiveRange.SetRange(uint32_t(lib.bookStarts[size_t(b)]), uint32_t(bookEnd(b)));
        mask[b / 8] |= uint8_t(1u << (b % 8));
      }
      list.SetDomain(&fiveRange);
      list.SetMask(mask);
    }
    std::string text = q.ours;
    if (q.wildcard) {
      wild.Start(q.ours.c_str(), false);
      while (wild.Step({})) {}
      text = "1";
    }
    KxSrhParag search(&info, &list, 0, units - 1, 0);
    int64_t hits = -1;
    if (search.SetQuery(text.c_str())) {
      while (search.SearchNext()) {}
      hits = search.GetHitCount();
    } else if (search.GetErrorCode() == data::kParseUnknownWord) {
      hits = 0;  // a word that does not occur in the chosen books is refused before anything is read
    }
    if (limited) {
      list.SetDomain(&range);
      list.ClearMask();
    }
    return hits;
  };
  sqlite3_stmt* ftsQuery = nullptr;
  if (db) Check(sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1", -1, &ftsQuery, nullptr), db, "prepare");
  std::string booksMatch;
  for (int b : fiveBooks) booksMatch += (booksMatch.empty() ? "" : " OR ") + bookToken(b);
  auto runFts = [&](const QueryClass& q, bool limited) -> int64_t {
    const std::string match = limited ? "(" + q.fts5 + ") AND (" + booksMatch + ")" : q.fts5;
    sqlite3_bind_text(ftsQuery, 1, match.c_str(), int(match.size()), SQLITE_TRANSIENT);
    int64_t n = 0, sum = 0;
    int rc;
    while ((rc = sqlite3_step(ftsQuery)) == SQLITE_ROW) {
      sum += sqlite3_column_int64(ftsQuery, 0);
      ++n;
    }
    Check(rc, db, "query");
    sqlite3_reset(ftsQuery);
    return sum < 0 ? -1 : n;
  };
  auto runXap = [&](const QueryClass& q, bool limited) -> int64_t {
    Xapian::Enquire enquire(xdb);
    Xapian::Query query = q.xapian;
    if (limited) {
      std::vector<Xapian::Query> books;
      for (int b : fiveBooks) books.emplace_back("B" + std::to_string(b));
      query = Xapian::Query(Xapian::Query::OP_FILTER, query,
                            Xapian::Query(Xapian::Query::OP_OR, books.begin(), books.end()));
    }
    enquire.set_query(query);
    enquire.set_weighting_scheme(Xapian::BoolWeight());
    enquire.set_docid_order(Xapian::Enquire::ASCENDING);
    const Xapian::MSet mset = enquire.get_mset(0, docs, docs);
    int64_t n = 0, sum = 0;
    for (auto it = mset.begin(); it != mset.end(); ++it) {
      sum += *it;
      ++n;
    }
    return sum < 0 ? -1 : n;
  };

  std::printf("\n%-26s %10s %10s %10s %9s %9s %9s\n", "", "ours", "FTS5", "Xapian", "ours/FTS5", "ours/Xap", "hits");
  std::printf("%-26s %9.2fs %9.2fs %9.2fs %9.3f %9.3f\n", "index build", buildOurs, buildFts, buildXap,
              buildOurs / buildFts, buildOurs / buildXap);
  std::printf("%-26s %8.1fMB %8.1fMB %8.1fMB %9.3f %9.3f\n", "index size", sizeOurs / 1e6, sizeFts / 1e6, sizeXap / 1e6,
              double(sizeOurs) / double(sizeFts), double(sizeOurs) / double(sizeXap));
  std::printf("%-26s %8.2fms\n", "index open (ours)", openOurs * 1000);
  bool agree = true;
  for (bool limited : {false, true}) {
    for (const QueryClass& q : queries) {
      if (onlyQuery >= 0 && &q - queries.data() != onlyQuery) continue;
      int64_t hOurs = 0, hFts = 0, hXap = 0;
      const double tOurs = Time([&] { return runOurs(q, limited); }, hOurs);
      const double tFts = onlyOurs ? 1 : Time([&] { return runFts(q, limited); }, hFts);
      const double tXap = onlyOurs ? 1 : Time([&] { return runXap(q, limited); }, hXap);
      const bool same = onlyOurs || (hOurs == hFts && hOurs == hXap);
      agree = agree && same;
      const std::string name = q.name + (limited ? ", 5 books" : "");
      std::printf("%-26s %8.2fms %8.2fms %8.2fms %9.3f %9.3f %9lld%s\n", name.c_str(), tOurs, tFts, tXap, tOurs / tFts,
                  tOurs / tXap, static_cast<long long>(hOurs), same ? "" : "  HIT COUNTS DIFFER");
      if (!same)
        std::printf("%26s FTS5 %lld, Xapian %lld\n", "", static_cast<long long>(hFts), static_cast<long long>(hXap));
    }
  }
  if (ftsQuery) sqlite3_finalize(ftsQuery);
  if (db) sqlite3_close(db);
  fs::remove_all(dir);
  return agree ? 0 : 2;
}
