// Times our word index and query engine against SQLite FTS5 and Xapian on
// one synthetic library: index build time and size, then each query class
// over the whole library and limited to 5 books, with the hit counts that
// every engine must agree on.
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
int gRepeat = 5;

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
    data::WordIndexWriter writer(lib.bookStarts, glyph::CollationTable().data());
    for (const auto& w : lib.bytes) writer.AddWord(w);
    for (int32_t u = 0; u < units; ++u)
      for (uint32_t t = lib.unitStart[size_t(u)]; t < lib.unitStart[size_t(u) + 1]; ++t)
        writer.Add(int32_t(lib.tokens[t]), u, uint16_t(t - lib.unitStart[size_t(u)]));
    if (!writer.Write(files, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  const double buildOurs = Seconds(t0);
  const uint64_t sizeOurs = SizeOf(files.masks) + SizeOf(files.words) + SizeOf(files.postings) + SizeOf(files.packed);

  // --- build: FTS5
  sqlite3* db = nullptr;
  const std::string dbPath = (dir / "fts5.db").string();
  const std::string xapPath = (dir / "xapian").string();
  double buildFts = 0, buildXap = 0;
  uint64_t sizeFts = 0, sizeXap = 0;
  if (!onlyOurs) {
    t0 = Clock::now();
    Check(sqlite3_open(dbPath.c_str(), &db), db, "open");
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr), db,
          "pragma");
    Check(sqlite3_exec(db,
                       "CREATE VIRTUAL TABLE t USING fts5(body, detail=full, tokenize='unicode61 remove_diacritics 0');"
                       "BEGIN;",
                       nullptr, nullptr, nullptr),
          db, "create");
    {
      sqlite3_stmt* ins = nullptr;
      Check(sqlite3_prepare_v2(db, "INSERT INTO t(rowid, body) VALUES (?, ?)", -1, &ins, nullptr), db, "prepare");
      for (int32_t u = 0; u < units; ++u) {
        const std::string text = lib.UnitText(u);
        sqlite3_bind_int(ins, 1, u);
        sqlite3_bind_text(ins, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        Check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
      }
      sqlite3_finalize(ins);
    }
    Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
    buildFts = Seconds(t0);
    sizeFts = SizeOf(dbPath);

    // --- build: Xapian
    t0 = Clock::now();
    {
      Xapian::WritableDatabase wdb(xapPath, Xapian::DB_CREATE_OR_OVERWRITE);
      for (int32_t u = 0; u < units; ++u) {
        Xapian::Document doc;
        for (uint32_t t = lib.unitStart[size_t(u)]; t < lib.unitStart[size_t(u) + 1]; ++t)
          doc.add_posting(lib.utf8[lib.tokens[t]], Xapian::termpos(t - lib.unitStart[size_t(u)] + 1));
        doc.add_boolean_term("B" + std::to_string(lib.BookOf(u)));
        wdb.replace_document(Xapian::docid(u + 1), doc);
      }
      wdb.commit();
    }
    buildXap = Seconds(t0);
    sizeXap = SizeOf(xapPath);
  } else {
    Xapian::WritableDatabase empty(xapPath, Xapian::DB_CREATE_OR_OVERWRITE);
  }

  // --- engines ready for queries
  KxBitSet range(units);
  range.SetAll();
  KxWordsList list(files.masks, files.words, files.postings, &range, data::CompareMode::Forward,
                   glyph::CollationTable().data(), files.packed);
  if (!list.IsOk()) {
    std::fprintf(stderr, "our index did not open\n");
    return 1;
  }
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
      {"NOT", ours(10) + " & !" + ours(3), false, fts(10) + " NOT " + fts(3),
       Xapian::Query(Xapian::Query::OP_AND_NOT, xap(10), xap(3))},
      {"wildcard", prefixOurs + "*", true, "\"" + prefixUtf8 + "\" *",
       Xapian::Query(Xapian::Query::OP_WILDCARD, prefixUtf8)},
  };

  const std::vector<int> fiveBooks = {3, 17, 30, 48, 66};
  auto runOurs = [&](const QueryClass& q) -> int64_t {
    std::string text = q.ours;
    if (q.wildcard) {
      wild.Start(q.ours.c_str(), false);
      while (wild.Step({})) {}
      text = "1";
    }
    KxSrhParag search(&info, &list, 0, units - 1, 0);
    if (!search.SetQuery(text.c_str())) {
      // A word that does not occur in the chosen books is refused with
      // error 5 before anything is read: no hits.
      return search.GetErrorCode() == data::kParseUnknownWord ? 0 : -1;
    }
    while (search.SearchNext()) {}
    return search.GetHitCount();
  };
  auto runFts = [&](const QueryClass& q, bool limited) -> int64_t {
    sqlite3_stmt* st = nullptr;
    Check(
        sqlite3_prepare_v2(db, "SELECT count(*) FROM t WHERE t MATCH ?1 AND rowid BETWEEN ?2 AND ?3", -1, &st, nullptr),
        db, "prepare query");
    int64_t n = 0;
    auto one = [&](int32_t from, int32_t to) {
      sqlite3_bind_text(st, 1, q.fts5.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 2, from);
      sqlite3_bind_int(st, 3, to);
      Check(sqlite3_step(st), db, "query");
      n += sqlite3_column_int64(st, 0);
      sqlite3_reset(st);
    };
    if (!limited)
      one(0, units - 1);
    else
      for (int b : fiveBooks) one(lib.bookStarts[size_t(b)], (b + 1 < 75 ? lib.bookStarts[size_t(b) + 1] : units) - 1);
    sqlite3_finalize(st);
    return n;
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
    return Xapian::doccount(enquire.get_mset(0, docs, docs).size());
  };

  std::printf("\n%-26s %10s %10s %10s %9s %9s %9s\n", "", "ours", "FTS5", "Xapian", "ours/FTS5", "ours/Xap", "hits");
  std::printf("%-26s %9.2fs %9.2fs %9.2fs %9.3f %9.3f\n", "index build", buildOurs, buildFts, buildXap,
              buildOurs / buildFts, buildOurs / buildXap);
  std::printf("%-26s %8.1fMB %8.1fMB %8.1fMB %9.3f %9.3f\n", "index size", sizeOurs / 1e6, sizeFts / 1e6, sizeXap / 1e6,
              double(sizeOurs) / double(sizeFts), double(sizeOurs) / double(sizeXap));
  bool agree = true;
  for (bool limited : {false, true}) {
    KxBitSet fiveRange(units);
    for (int b : fiveBooks)
      for (int32_t u = lib.bookStarts[size_t(b)]; u < (b + 1 < 75 ? lib.bookStarts[size_t(b) + 1] : units); ++u)
        fiveRange.Set(u, true);
    list.SetDomain(limited ? &fiveRange : &range);
    if (limited) {
      // Choosing books filters the word list once (the search page runs
      // it in slices when the user picks the books), so wildcard lists
      // hold only words of those books; it is timed on its own line.
      uint8_t mask[10] = {};
      for (int b : fiveBooks) mask[b / 8] |= uint8_t(1u << (b % 8));
      const auto t = Clock::now();
      list.SetMask(mask);
      while (list.FilterStep({})) {}
      std::printf("%-26s %8.2fms\n", "word list filter, 5 books", Seconds(t) * 1000);
    }
    for (const QueryClass& q : queries) {
      if (onlyQuery >= 0 && &q - queries.data() != onlyQuery) continue;
      int64_t hOurs = 0, hFts = 0, hXap = 0;
      const double tOurs = Time([&] { return runOurs(q); }, hOurs);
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
    list.SetDomain(&range);
    list.ClearMask();
  }
  if (db) sqlite3_close(db);
  fs::remove_all(dir);
  return agree ? 0 : 2;
}
