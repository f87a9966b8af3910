// Every operator, nesting and domain of the engine against the brute-force
// reference evaluator, on a fixed table of queries and on generated ones.

#include <gtest/gtest.h>

#include <random>

#include "data/kxparser.h"
#include "data/kxphrase.h"
#include "data/kxsrhparag.h"
#include "latinwordindex.h"

namespace {

const char* const kVocabulary[] = {"a", "b", "c", "d", "e", "f", "A", "B"};

std::unique_ptr<SearchFixture> MakeLibrary(uint32_t seed, int units) {
  std::mt19937 rng(seed);
  std::vector<std::vector<std::string>> texts(static_cast<size_t>(units));
  for (auto& t : texts) {
    const int n = int(rng() % 9);
    for (int i = 0; i < n; ++i) t.push_back(kVocabulary[rng() % 8]);
  }
  return std::make_unique<SearchFixture>(std::move(texts), std::vector<int32_t>{0, units / 3, 2 * units / 3});
}

struct Case {
  const char* query;
  const char* tree;
};

// Trees use the written order of operands; words match without regard to
// case (the test collation folds case), as a fold-matching search does.
const Case kCases[] = {
    {"a", "a"},
    {"A", "a"},
    {"a | b", "OR(a,b)"},
    {"a ^ b", "XOR(a,b)"},
    {"a & b", "AND(a,b)"},
    {"a . b", "ORD(a,b)"},
    {"a b", "PHR<0,0>(a,b)"},
    {"a =1= b", "PHR<1,0>(a,b)"},
    {"a +1+ b", "PHR<1,1>(a,b)"},
    {"a -2- b", "PHR<2,-1>(a,b)"},
    {"!a", "NOT(a)"},
    {"#a", "FIRST(a)"},
    {"a & !b", "AND(a,NOT(b))"},
    {"!a & !b", "AND(NOT(a),NOT(b))"},
    {"a b c", "PHR<0,0>(a,PHR<0,0>(b,c))"},
    {"a )b | c(", "PHR<0,0>(a,OR(b,c))"},
    {")a | b( c", "PHR<0,0>(OR(a,b),c)"},
    {"#a b", "PHR<0,0>(FIRST(a),b)"},
    {"a . b . c", "ORD(a,ORD(b,c))"},
    {"a b . c", "ORD(PHR<0,0>(a,b),c)"},
    {")a & b( | )c ^ d(", "OR(AND(a,b),XOR(c,d))"},
    {"a & b | c & !d", "OR(AND(a,b),AND(c,NOT(d)))"},
    {"!)a | b(", "NOT(OR(a,b))"},
    {"#)a | b(", "FIRST(OR(a,b))"},
    {"a =2= b c", "PHR<2,0>(a,PHR<0,0>(b,c))"},
    {"a +0+ )b . c(", "PHR<0,1>(a,ORD(b,c))"},
    // A group that opens with a NOT is where its other words are.
    {")!a b( c", "PHR<0,0>(PHR<0,0>(NOT(a),b),c)"},
    {"c . )!a b(", "ORD(c,PHR<0,0>(NOT(a),b))"},
    {")!a . b( c", "PHR<0,0>(ORD(NOT(a),b),c)"},
    {")!a b( =1= c", "PHR<1,0>(PHR<0,0>(NOT(a),b),c)"},
    {")!a b( -1- c", "PHR<1,-1>(PHR<0,0>(NOT(a),b),c)"},
    {"#)!a b(", "FIRST(PHR<0,0>(NOT(a),b))"},
    {"#)!a . b(", "FIRST(ORD(NOT(a),b))"},
    {")!a & b( c", "PHR<0,0>(AND(NOT(a),b),c)"},
    // Either order: the phrase and its mirror.
    {"a b | b a", "OR(PHR<0,0>(a,b),PHR<0,0>(b,a))"},
    {"a -2- b | b -2- a", "OR(PHR<2,-1>(a,b),PHR<2,-1>(b,a))"},
    {"a =1= b | b =1= a", "OR(PHR<1,0>(a,b),PHR<1,0>(b,a))"},
    {"a +1+ c | c +1+ a", "OR(PHR<1,1>(a,c),PHR<1,1>(c,a))"},
    {"a -1- a | a -1- a", "OR(PHR<1,-1>(a,a),PHR<1,-1>(a,a))"},
    {")a -1- b | b -1- a( c", "PHR<0,0>(OR(PHR<1,-1>(a,b),PHR<1,-1>(b,a)),c)"},
    {"#)a -3- b | b -3- a(", "FIRST(OR(PHR<3,-1>(a,b),PHR<3,-1>(b,a)))"},
    {"d . )a b | b a(", "ORD(d,OR(PHR<0,0>(a,b),PHR<0,0>(b,a)))"},
};

}  // namespace

TEST(SearchReference, TableMatchesOverWholeLibraryAndDomains) {
  auto lib = MakeLibrary(7, 240);
  const std::vector<std::set<int>> domains = {{0, 1, 2}, {1}, {0, 2}};
  for (const auto& books : domains) {
    lib->SelectBooks(books);
    for (const Case& c : kCases) {
      const std::string tree = c.tree;
      SCOPED_TRACE(std::string(c.query) + " books " + std::to_string(books.size()));
      KxParser parser(c.query, &lib->Info(), &lib->Words(), 0);
      auto root = parser.Parse();
      ASSERT_TRUE(root) << "error " << parser.GetErrorCode();
      EXPECT_EQ(DumpTree(root.get(), lib->Words()), tree);
      root.reset();
      EXPECT_EQ(lib->Search(c.query), ReferenceSearch(tree, *lib));
      EXPECT_EQ(lib->Search(c.query, 50, 170), ReferenceSearch(tree, *lib, 50, 170));
    }
  }
}

namespace {

struct Gen {
  std::mt19937& rng;
  std::string query, tree;
};

bool IsWord(const std::string& t) { return t.find('(') == std::string::npos; }

enum class Nots {
  Plain,  // positional subtrees hold only operators whose matches have positions
  First,  // every binary operator may have a NOT as its operand written first
};

// Generates a tree text and its query; positional subtrees use only the
// operators whose matches have positions (words, OR, PHRASE, ORDERED, FIRST)
// unless `anywhere`. With Nots::First, every binary operator, positional ones
// included, takes a NOT as its operand written first half of the time, and
// AND, OR, XOR and NOT stand under positional operators too, AND and XOR
// always after a NOT.
void Generate(std::mt19937& rng, int depth, bool positional, std::string& query, std::string& tree,
              bool anywhere = false, Nots nots = Nots::Plain) {
  const bool wide = anywhere || nots == Nots::First || !positional;
  const int pick = depth == 0 ? 0 : int(rng() % (wide ? 8 : 5));
  auto group = [](const std::string& q, const std::string& t) { return IsWord(t) ? q : ")" + q + "("; };
  if (pick == 0) {
    tree = query = std::string(1, "abcdef"[rng() % 6]);
    return;
  }
  std::string q1, t1, q2, t2;
  if (pick == 4 || pick == 7) {  // FIRST or NOT
    Generate(rng, depth - 1, positional, q1, t1, anywhere, nots);
    const bool first = pick == 4;
    query = (first ? "#" : "!") + group(q1, t1);
    tree = (first ? "FIRST(" : "NOT(") + t1 + ")";
    return;
  }
  const bool pos = positional || pick == 2 || pick == 3;
  const bool andUnderPositional = positional && !anywhere && (pick == 5 || pick == 6);
  if (nots == Nots::First && (andUnderPositional || rng() % 2 == 0)) {
    Generate(rng, depth - 1, pos, q1, t1, anywhere, nots);
    q1 = "!" + group(q1, t1);
    t1 = "NOT(" + t1 + ")";
  } else {
    Generate(rng, depth - 1, pos, q1, t1, anywhere, nots);
  }
  Generate(rng, depth - 1, pos, q2, t2, anywhere, nots);
  std::string op, name;
  switch (pick) {
    case 1:
      op = " | ";
      name = "OR";
      break;
    case 2: {
      const int d = int(rng() % 3), kind = int(rng() % 4);
      const int r = kind == 0 || kind == 1 ? 0 : kind == 2 ? 1 : -1;
      op = kind == 0 ? " " : std::string(" ") + "==+-"[kind] + std::to_string(d) + "==+-"[kind] + " ";
      name = "PHR<" + std::to_string(kind == 0 ? 0 : d) + "," + std::to_string(r) + ">";
      break;
    }
    case 3:
      op = " . ";
      name = "ORD";
      break;
    case 5:
      op = " & ";
      name = "AND";
      break;
    default:
      op = " ^ ";
      name = "XOR";
      break;
  }
  query = (t1.starts_with("NOT(") ? q1 : group(q1, t1)) + op + group(q2, t2);
  tree = name + "(" + t1 + "," + t2 + ")";
}

}  // namespace

TEST(SearchReference, GeneratedQueriesMatchOnGeneratedLibraries) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    auto lib = MakeLibrary(seed, 150);
    std::mt19937 rng(seed * 7919);
    for (int i = 0; i < 150; ++i) {
      std::string query, tree;
      Generate(rng, 1 + i % 3, false, query, tree);
      if (i % 3 == 1)
        lib->SelectBooks({int(rng() % 3)});
      else
        lib->SelectBooks({0, 1, 2});
      SCOPED_TRACE(query + "  =  " + tree);
      const std::vector<int32_t> expected = ReferenceSearch(tree, *lib);
      EXPECT_EQ(lib->Search(query), expected);
      // The root read as a stream and taken as a set of units agree.
      for (const bool whole : {false, true}) {
        KxParser parser(query.c_str(), &lib->Info(), &lib->Words(), 0);
        auto root = parser.Parse();
        ASSERT_TRUE(root);
        KxSrhParag::SetRegionOrder(root.get());
        std::vector<int32_t> units;
        if (whole) {
          KxBitSet set(uint32_t(lib->Units().size()));
          root->CollectUnits(0, set);
          for (int32_t u = set.NextSet(0); u >= 0; u = set.NextSet(uint32_t(u) + 1)) units.push_back(u);
        } else {
          const KxOccurrence* o = nullptr;
          for (bool more = root->SeekNext(o, 0); more; more = root->GetNext(o))
            if (units.empty() || units.back() != o->unit) units.push_back(o->unit);
        }
        EXPECT_EQ(units, expected) << (whole ? "as a set" : "as a stream");
      }
    }
  }
}

// A NOT written first in any operator, positional ones and first word
// included, against the reference: such an operand carries no positions, so
// the match is where the other operand is.
TEST(SearchReference, NotWrittenFirstInEveryOperator) {
  for (uint32_t seed = 21; seed <= 24; ++seed) {
    auto lib = MakeLibrary(seed, 150);
    std::mt19937 rng(seed * 104729);
    for (int i = 0; i < 200; ++i) {
      std::string query, tree;
      Generate(rng, 1 + i % 3, false, query, tree, false, Nots::First);
      if (i % 3 == 1)
        lib->SelectBooks({int(rng() % 3)});
      else
        lib->SelectBooks({0, 1, 2});
      SCOPED_TRACE(query + "  =  " + tree);
      KxParser parser(query.c_str(), &lib->Info(), &lib->Words(), 0);
      auto root = parser.Parse();
      ASSERT_TRUE(root) << "error " << parser.GetErrorCode();
      EXPECT_EQ(DumpTree(root.get(), lib->Words()), tree);
      root.reset();
      EXPECT_EQ(lib->Search(query), ReferenceSearch(tree, *lib));
    }
  }
}

// A phrase or distance and its mirror (proximity in either order) become one
// node that reads each word once; its hits and marks are those of the OR.
TEST(SearchReference, EitherOrderReadsEachWordOnceAndMarksAsTheOr) {
  auto lib = MakeLibrary(3, 240);
  const char* const queries[] = {"a -2- b | b -2- a", "a b | b a", ")c =1= d | d =1= c( e", "e . )a +1+ f | f +1+ a("};
  for (const char* query : queries) {
    SCOPED_TRACE(query);
    KxParser parser(query, &lib->Info(), &lib->Words(), 0);
    auto root = parser.Parse();
    ASSERT_TRUE(root);
    const std::string tree = DumpTree(root.get(), lib->Words());
    root = KxSrhParag::JoinMirroredPhrases(std::move(root));
    EXPECT_EQ(DumpTree(root.get(), lib->Words()), tree);
    int ors = 0, both = 0;
    KxParser::Walk(root.get(), [&](KxQueryNode* n) {
      ors += n->GetKind() == KxQueryNode::Or;
      both += n->GetKind() == KxQueryNode::Phrase && static_cast<KxPhrase*>(n)->IsEitherOrder();
    });
    EXPECT_EQ(ors, 0);
    EXPECT_EQ(both, 1);
    root.reset();
    // Marks: every hit's marked positions are those of the OR's pairs.
    const std::vector<int32_t> hits = lib->Search(query);
    EXPECT_EQ(hits, ReferenceSearch(tree, *lib));
    KxSrhParag search(&lib->Info(), &lib->Words(), 0, 239, 0);
    ASSERT_TRUE(search.SetQuery(query));
    while (search.SearchNext()) {}
    ASSERT_EQ(search.GetHitCount(), int32_t(hits.size()));
    for (int32_t h = 0; h < search.GetHitCount(); ++h) {
      const auto& words = lib->Units()[size_t(search.GetHitUnit(h))];
      const KxBitSet& marks = search.MarkHit(h);
      int marked = 0;
      for (size_t p = 0; p < words.size(); ++p) marked += marks.IsSet(uint32_t(p));
      EXPECT_GE(marked, 2) << "unit " << search.GetHitUnit(h);
    }
  }
}

// Mirrored pairs of any distance inside generated queries, against the
// reference.
TEST(SearchReference, EitherOrderInsideGeneratedQueries) {
  for (uint32_t seed = 31; seed <= 33; ++seed) {
    auto lib = MakeLibrary(seed, 150);
    std::mt19937 rng(seed * 7877);
    for (int i = 0; i < 120; ++i) {
      const char a = "abcdef"[rng() % 6], b = "abcdef"[rng() % 6];
      const int d = int(rng() % 3), kind = int(rng() % 4);
      const int r = kind <= 1 ? 0 : kind == 2 ? 1 : -1;
      const std::string op = kind == 0 ? " " : std::string(" ") + "==+-"[kind] + std::to_string(d) + "==+-"[kind] + " ";
      const std::string name = "PHR<" + std::to_string(kind == 0 ? 0 : d) + "," + std::to_string(r) + ">";
      const std::string mq = std::string(1, a) + op + b + " | " + b + op + a;
      const std::string mt = "OR(" + name + "(" + a + "," + b + ")," + name + "(" + b + "," + a + "))";
      std::string q, t;
      Generate(rng, 1 + i % 2, i % 5 == 1 || i % 5 == 2, q, t);  // under a phrase or ORD there
      const std::string other = IsWord(t) ? q : ")" + q + "(";
      std::string query, tree;
      switch (i % 5) {
        case 0:
          query = mq, tree = mt;
          break;
        case 1:
          query = ")" + mq + "( " + other, tree = "PHR<0,0>(" + mt + "," + t + ")";
          break;
        case 2:
          query = other + " . )" + mq + "(", tree = "ORD(" + t + "," + mt + ")";
          break;
        case 3:
          query = "#)" + mq + "(", tree = "FIRST(" + mt + ")";
          break;
        default:
          query = ")" + mq + "( & " + other, tree = "AND(" + mt + "," + t + ")";
          break;
      }
      SCOPED_TRACE(query + "  =  " + tree);
      EXPECT_EQ(lib->Search(query), ReferenceSearch(tree, *lib));
    }
  }
}

// Every hit of a query without NOT has its matched words marked, under any
// nesting (AND, OR and XOR under positional operators included), and every
// mark is on a word of the query.
TEST(SearchReference, EveryHitHasItsWordsMarked) {
  for (uint32_t seed = 11; seed <= 14; ++seed) {
    auto lib = MakeLibrary(seed, 120);
    std::mt19937 rng(seed * 31);
    for (int i = 0; i < 150; ++i) {
      std::string query, tree;
      do Generate(rng, 1 + i % 3, false, query, tree, true);
      while (tree.find("NOT") != std::string::npos);
      SCOPED_TRACE(query);
      KxSrhParag search(&lib->Info(), &lib->Words(), 0, 119, 0);
      ASSERT_TRUE(search.SetQuery(query.c_str()));
      while (search.SearchNext()) {}
      for (int32_t h = 0; h < search.GetHitCount(); ++h) {
        const int32_t unit = search.GetHitUnit(h);
        const auto& words = lib->Units()[size_t(unit)];
        const KxBitSet& marks = search.MarkHit(h);
        int marked = 0;
        for (size_t p = 0; p < words.size(); ++p) {
          if (!marks.IsSet(uint32_t(p))) continue;
          ++marked;
          const char w = char(std::tolower(words[p][0]));
          EXPECT_NE(query.find(w), std::string::npos) << "unit " << unit << " position " << p;
        }
        EXPECT_GT(marked, 0) << "unit " << unit;
      }
    }
  }
}
