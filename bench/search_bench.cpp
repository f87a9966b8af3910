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
// --only-ours builds and times our engine alone (for profiling); --keep 1
// leaves the indexes in FOLDER (for profiling the one-query processes:
// search_bench --one-query ours|fts5|xapian --dir FOLDER --units N --hex QUERY). Beside the
// query rows: the wildcard rows against a second FTS5 index built with
// prefix='2' (two-letter prefixes indexed, as a user of FTS5 would set it up
// for such queries), and what a user pays who starts a process, opens the
// index and asks one common word (each engine in a fresh process of this
// program, median of 5 after a warm-up, the page cache warm).

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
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

std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

data::WordIndexFiles IndexFiles(const fs::path& dir) {
  return {(dir / "masks").string(), (dir / "words").string(), (dir / "postings").string(), (dir / "packed").string()};
}

// One engine in a process of its own: open the index, answer one query,
// print the hit count. Returns the process's exit status.
int OneQuery(const std::string& engine, const fs::path& dir, int32_t units, const std::string& query) {
  int64_t hits = -1;
  if (engine == "ours") {
    KxBitSet range(units);
    range.SetAll();
    const data::WordIndexFiles files = IndexFiles(dir);
    KxWordsList list(files.masks, files.words, files.postings, &range, data::CompareMode::Forward,
                     glyph::CollationTable().data(), files.packed);
    if (!list.IsOk()) return 1;
    data::IndexInfo info(units);
    info.Terms().SetWordList(&list, 1);
    KxSrhParag search(&info, &list, 0, units - 1, 0);
    if (!search.SetQuery(query.c_str())) return 1;
    while (search.SearchNext()) {}
    hits = search.GetHitCount();
  } else if (engine == "fts5") {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "fts5.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
    sqlite3_exec(db, "PRAGMA mmap_size=4294967296;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1", -1, &st, nullptr) != SQLITE_OK) return 1;
    sqlite3_bind_text(st, 1, query.c_str(), int(query.size()), SQLITE_TRANSIENT);
    hits = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++hits;
    sqlite3_finalize(st);
    sqlite3_close(db);
  } else {
    Xapian::Database xdb((dir / "xapian").string());
    Xapian::Enquire enquire(xdb);
    enquire.set_query(Xapian::Query(query));
    enquire.set_weighting_scheme(Xapian::BoolWeight());
    enquire.set_docid_order(Xapian::Enquire::ASCENDING);
    const Xapian::MSet mset = enquire.get_mset(0, xdb.get_doccount(), xdb.get_doccount());
    hits = 0;
    for (auto it = mset.begin(); it != mset.end(); ++it) ++hits;
  }
  std::printf("%lld\n", static_cast<long long>(hits));
  return 0;
}

// Starts this program as one engine's one-query process and waits for it:
// the wall time in milliseconds and the hits it printed (-1 when it failed).
double SpawnOneQuery(const std::string& engine, const fs::path& dir, int32_t units, const std::string& query,
                     int64_t& hits) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string units_ = std::to_string(units), hex = ToHex(query), dirText = dir.string();
  const char* argv[] = {"search_bench", "--one-query",  engine.c_str(), "--dir",     dirText.c_str(),
                        "--units",      units_.c_str(), "--hex",        hex.c_str(), nullptr};
  const auto t = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string printed;
  char buf[64];
  ssize_t n;
  while (rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0) printed.append(buf, std::size_t(n));
  close(out[0]);
  int status = 0;
  if (rc == 0) waitpid(pid, &status, 0);
  const double ms = Seconds(t) * 1000;
  hits = rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !printed.empty() ? std::stoll(printed) : -1;
  return ms;
}

double MedianOneQuery(const std::string& engine, const fs::path& dir, int32_t units, const std::string& query,
                      int64_t& hits) {
  SpawnOneQuery(engine, dir, units, query, hits);  // the page cache warm, as for a second start
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) times.push_back(SpawnOneQuery(engine, dir, units, query, hits));
  std::sort(times.begin(), times.end());
  return times[2];
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t totalWords = 20'000'000;
  fs::path dir = fs::temp_directory_path() / "tavelon-search-bench";
  std::string wordList = "/usr/share/hunspell/fa_IR.dic";
  bool onlyOurs = false;
  int onlyQuery = -1;
  std::string oneQueryEngine, oneQueryHex;
  bool keep = false;
  int32_t oneQueryUnits = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--keep"))
      keep = std::atoi(argv[i + 1]) != 0;
    else if (!std::strcmp(argv[i], "--one-query"))
      oneQueryEngine = argv[i + 1];
    else if (!std::strcmp(argv[i], "--units"))
      oneQueryUnits = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--hex"))
      oneQueryHex = argv[i + 1];
    else if (!std::strcmp(argv[i], "--repeat"))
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
  if (!oneQueryEngine.empty()) return OneQuery(oneQueryEngine, dir, oneQueryUnits, FromHex(oneQueryHex));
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
  const data::WordIndexFiles files = IndexFiles(dir);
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
  sqlite3* dbPrefix = nullptr;
  const std::string dbPath = (dir / "fts5.db").string();
  const std::string prefixPath = (dir / "fts5-prefix.db").string();
  double buildFtsPrefix = 0;
  uint64_t sizeFtsPrefix = 0;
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

    // The same table with its two-letter prefixes indexed, for the wildcard
    // rows: what FTS5 offers a user who expects prefix queries.
    t0 = Clock::now();
    Check(sqlite3_open(prefixPath.c_str(), &dbPrefix), dbPrefix, "open");
    Check(sqlite3_exec(dbPrefix,
                       "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                       "CREATE VIRTUAL TABLE t USING fts5(body, book, content='', detail=full, "
                       "tokenize='unicode61 remove_diacritics 0', prefix='2');"
                       "BEGIN;",
                       nullptr, nullptr, nullptr),
          dbPrefix, "create");
    {
      sqlite3_stmt* ins = nullptr;
      Check(sqlite3_prepare_v2(dbPrefix, "INSERT INTO t(rowid, body, book) VALUES (?, ?, ?)", -1, &ins, nullptr),
            dbPrefix, "prepare");
      for (int32_t u = 0; u < units; ++u) {
        const std::string text = lib.UnitText(u), book = bookToken(lib.BookOf(u));
        sqlite3_bind_int(ins, 1, u);
        sqlite3_bind_text(ins, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, book.c_str(), int(book.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(ins), dbPrefix, "insert");
        sqlite3_reset(ins);
      }
      sqlite3_finalize(ins);
    }
    Check(sqlite3_exec(dbPrefix, "COMMIT; INSERT INTO t(t) VALUES('optimize');", nullptr, nullptr, nullptr), dbPrefix,
          "commit");
    buildFtsPrefix = Seconds(t0);
    sizeFtsPrefix = SizeOf(prefixPath);
    Check(sqlite3_exec(dbPrefix, "PRAGMA mmap_size=4294967296; PRAGMA cache_size=-2097152;", nullptr, nullptr, nullptr),
          dbPrefix, "pragma");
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
  // Where a search of ours spends its time: choosing the books (and
  // expanding a wildcard), the parse, the first step (a query over whole
  // units collects its hit set there) and handing out the rest of the hits.
  struct Phases {
    double choose = 0, parse = 0, first = 0, rest = 0;
    int runs = 0;  // the runs timed: only a search that finds a hit has all its phases
  };
  auto searchOurs = [&](const QueryClass& q, bool limited, Phases* phases) -> int64_t {
    const auto start = Clock::now();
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
    const auto t1 = Clock::now();
    KxSrhParag search(&info, &list, 0, units - 1, 0);
    int64_t hits = -1;
    if (search.SetQuery(text.c_str())) {
      const auto t2 = Clock::now();
      if (search.SearchNext()) {
        const auto t3 = Clock::now();
        while (search.SearchNext()) {}
        if (phases) {
          const auto t4 = Clock::now();
          auto between = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double>(b - a).count();
          };
          phases->choose += between(start, t1);
          phases->parse += between(t1, t2);
          phases->first += between(t2, t3);
          phases->rest += between(t3, t4);
          ++phases->runs;
        }
      }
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
  auto runOurs = [&](const QueryClass& q, bool limited) { return searchOurs(q, limited, nullptr); };
  sqlite3_stmt* ftsQuery = nullptr;
  sqlite3_stmt* ftsPrefixQuery = nullptr;
  if (db) Check(sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1", -1, &ftsQuery, nullptr), db, "prepare");
  if (dbPrefix)
    Check(sqlite3_prepare_v2(dbPrefix, "SELECT rowid FROM t WHERE t MATCH ?1", -1, &ftsPrefixQuery, nullptr), dbPrefix,
          "prepare");
  std::string booksMatch;
  for (int b : fiveBooks) booksMatch += (booksMatch.empty() ? "" : " OR ") + bookToken(b);
  auto runFtsOn = [&](sqlite3* on, sqlite3_stmt* statement, const QueryClass& q, bool limited) -> int64_t {
    const std::string match = limited ? "(" + q.fts5 + ") AND (" + booksMatch + ")" : q.fts5;
    sqlite3_bind_text(statement, 1, match.c_str(), int(match.size()), SQLITE_TRANSIENT);
    int64_t n = 0, sum = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      sum += sqlite3_column_int64(statement, 0);
      ++n;
    }
    Check(rc, on, "query");
    sqlite3_reset(statement);
    return sum < 0 ? -1 : n;
  };
  auto runFts = [&](const QueryClass& q, bool limited) { return runFtsOn(db, ftsQuery, q, limited); };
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
  if (dbPrefix)
    std::printf("%-26s %21.2fs %20s %8.1fMB\n", "FTS5 prefix='2' build", buildFtsPrefix, "size", sizeFtsPrefix / 1e6);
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
      if (q.wildcard && ftsPrefixQuery) {
        int64_t hPrefix = 0;
        const double tPrefix = Time([&] { return runFtsOn(dbPrefix, ftsPrefixQuery, q, limited); }, hPrefix);
        agree = agree && hPrefix == hOurs;
        const std::string prefixName = name + ", FTS5 prefix";
        std::printf("%-26s %8.2fms %8.2fms %10s %9.3f %9s %9lld%s\n", prefixName.c_str(), tOurs, tPrefix, "",
                    tOurs / tPrefix, "", static_cast<long long>(hPrefix),
                    hPrefix == hOurs ? "" : "  HIT COUNTS DIFFER");
      }
    }
  }
  // Each class's search of ours in its parts, whole library and five
  // books, and the five books' share of the whole: a part that does not
  // shrink with the books is a cost every search pays.
  std::printf("\n%-26s %9s %9s %9s %9s %9s %10s\n", "ours, mean of hits (ms)", "books", "parse", "first", "rest",
              "total", "5 / whole");
  for (const QueryClass& q : queries) {
    if (onlyQuery >= 0 && &q - queries.data() != onlyQuery) continue;
    double total[2] = {};
    for (bool limited : {false, true}) {
      Phases p;
      constexpr int kRuns = 200;
      for (int i = 0; i < kRuns; ++i) searchOurs(q, limited, &p);
      const double runs = std::max(p.runs, 1);
      total[limited] = (p.choose + p.parse + p.first + p.rest) * 1000 / runs;
      const std::string name = q.name + (limited ? ", 5 books" : "");
      std::printf("%-26s %9.4f %9.4f %9.4f %9.4f %9.4f", name.c_str(), p.choose * 1000 / runs, p.parse * 1000 / runs,
                  p.first * 1000 / runs, p.rest * 1000 / runs, total[limited]);
      if (limited) std::printf(" %10.3f", total[1] / total[0]);
      std::printf("\n");
    }
  }
  if (ftsQuery) sqlite3_finalize(ftsQuery);
  if (ftsPrefixQuery) sqlite3_finalize(ftsPrefixQuery);
  if (dbPrefix) sqlite3_close(dbPrefix);
  if (db) sqlite3_close(db);

  // A process that opens the index and answers one common word, as a user
  // starting a search tool pays it.
  if (!onlyOurs && onlyQuery < 0) {
    const QueryClass& common = queries[1];
    int64_t hOurs = 0, hFts = 0, hXap = 0;
    const double tOurs = MedianOneQuery("ours", dir, units, common.ours, hOurs);
    const double tFts = MedianOneQuery("fts5", dir, units, common.fts5, hFts);
    const double tXap = MedianOneQuery("xapian", dir, units, lib.utf8[word(2)], hXap);
    const bool same = hOurs == hFts && hOurs == hXap && hOurs >= 0;
    agree = agree && same;
    if (keep)
      std::printf("one-query arguments: --units %d; --hex %s (ours), %s (fts5), %s (xapian)\n", units,
                  ToHex(common.ours).c_str(), ToHex(common.fts5).c_str(), ToHex(lib.utf8[word(2)]).c_str());
    std::printf("%-26s %8.2fms %8.2fms %8.2fms %9.3f %9.3f %9lld%s\n", "open + common word, process", tOurs, tFts, tXap,
                tOurs / tFts, tOurs / tXap, static_cast<long long>(hOurs), same ? "" : "  HIT COUNTS DIFFER");
  }
  if (!keep) fs::remove_all(dir);
  return agree ? 0 : 2;
}
