// The namespace the file dialog browses: the desktop's items, drives,
// parsing typed paths, exact name bytes, refused names and renames that
// never replace.
#include "platform/shellnamespace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "controls/filedlg/scratchtree.h"
#include "platform/filename.h"

using namespace platform;
using filedlgtest::ScratchTree;

namespace {

// Checks parsing, listing, naming and renaming in the file dialog's namespace against real files
// on disk. Apart from the plain name check, each test sets up a ScratchTree first, since C: and D:
// are expected to lead into its folders. Most then turn a typed path into an IdList with
// ListOfPath, bind it to a ShellFolder and ask that folder about its children. Names is the shared
// listing helper: it sorts, so that results do not hang on enumeration order, and a failed listing
// is recorded without ending the test.
std::vector<std::string> Names(const ShellFolder& folder, unsigned flags) {
  std::vector<IdList> items;
  EXPECT_FALSE(Failed(folder.EnumObjects(flags, items)));
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(folder.GetDisplayNameOf(item.get(), SHGDN_INFOLDER | SHGDN_FORPARSING));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(RefusedNameTest, TakesPlainNamesAndRefusesWhatReadsAsAPathOrFilter) {
  struct Case {
    std::string name;
    bool refused;
  } cases[] = {
      {"notes.txt", false}, {"x 10-30.txt", false}, {"یادداشت.txt", false}, {"", true},       {"   ", true},
      {".", true},          {"..", true},           {"a/b", true},          {"a\\b", true},   {"x 10:30.txt", true},
      {"*.txt", true},      {"what?", true},        {"tab\there", true},    {"bell\a", true}, {"del\x7f", true},
      {"\xff\xfe", true},   {"\xc2\x85next", true},  // a C1 control character
      {"...", false},
  };
  // RefusedName answers with text when it refuses and with nothing when it accepts, so only the
  // presence of an answer is compared. The bytes ff fe are refused here, yet a file that already
  // carries them can still be listed and parsed.
  for (const auto& c : cases) EXPECT_EQ(!RefusedName(c.name).empty(), c.refused) << "[" << c.name << "]";
}

TEST(ShellNamespaceTest, TheDesktopHoldsComputerTheHomeAndTheUserFoldersThatExist) {
  ScratchTree tree;
  auto desktop = ShellFolder::Desktop();
  std::vector<IdList> items;
  ASSERT_FALSE(Failed(desktop->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items)));
  // This has to stop the test on failure, because the lines below index items 0 to 2.
  ASSERT_EQ(items.size(), 3u) << "Computer, home, Documents; Music does not exist";
  EXPECT_EQ(KindOf(items[0].get()), ItemKind::Computer);
  EXPECT_EQ(KindOf(items[1].get()), ItemKind::Home);
  EXPECT_EQ(KindOf(items[2].get()), ItemKind::Place);
  EXPECT_EQ(desktop->GetDisplayNameOf(items[2].get(), SHGDN_NORMAL), "Documents");
  EXPECT_EQ(desktop->GetDisplayNameOf(items[1].get(), SHGDN_FORPARSING), "C:\\home\\user");
  auto computer = desktop->BindToObject(items[0].get());
  ASSERT_TRUE(computer);
  const auto drives = Names(*computer, SHCONTF_FOLDERS);
  // The drives are looked up one by one, so further drives in the list do no harm.
  EXPECT_TRUE(std::find(drives.begin(), drives.end(), "C:") != drives.end());
  EXPECT_TRUE(std::find(drives.begin(), drives.end(), "D:") != drives.end());
}

TEST(ShellNamespaceTest, APathParsesFromTheDesktopThroughComputerAndItsDrive) {
  ScratchTree tree;
  IdList list = ListOfPath("C:\\a\\b\\c");
  ASSERT_TRUE(list);
  // The desktop itself is not counted; Computer and the drive are, which makes 2 + 3 folders = 5
  // for C:\a\b\c.
  EXPECT_EQ(ListCount(list.get()), 5) << "Computer, C:, a, b, c";
  EXPECT_EQ(PathOfList(list.get()), "C:\\a\\b\\c");
  // A small drive letter, forward slashes and a trailing slash are all accepted in a typed path.
  EXPECT_TRUE(ListOfPath("c:/a/b/"));
  EXPECT_FALSE(ListOfPath("C:\\a\\missing"));
  // C:\a does exist, so the refusal comes from the .. part and not from a missing folder.
  EXPECT_FALSE(ListOfPath("C:\\a\\..\\a")) << "no climbing inside a parsed name";
  EXPECT_FALSE(ListOfPath("Q:\\")) << "a drive that stands for nothing";
  auto folder = ShellFolder::FromList(list.get());
  ASSERT_TRUE(folder);
  // The native path of a folder ends in a slash, so a child's name can be appended as it is.
  EXPECT_EQ(folder->native(), tree.c + "/a/b/c/");
}

TEST(ShellNamespaceTest, NamesKeepTheirBytesAndHiddenOnesStayHidden) {
  ScratchTree tree;
  // The bytes ff and fe never occur in valid UTF-8, so any decoding and re-encoding on the way
  // would change this name and the lookups below would miss it.
  const std::string odd = "bad\xff\xfename.txt";
  ScratchTree::Write(tree.d + "/data/" + odd);
  ScratchTree::Write(tree.d + "/data/.hidden");
  ScratchTree::Write(tree.d + "/data/کتاب.txt");
  // The temporary IdList lives until the end of this statement, so its pointer is good for this
  // call only.
  auto folder = ShellFolder::FromList(ListOfPath("D:\\data").get());
  ASSERT_TRUE(folder);
  const auto names = Names(*folder, SHCONTF_NONFOLDERS);
  // Three files were written, but SHCONTF_INCLUDEHIDDEN was not passed, so .hidden is left out.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(std::find(names.begin(), names.end(), odd) != names.end());
  IdList item;
  ASSERT_FALSE(Failed(folder->ParseDisplayName(odd, item)));
  EXPECT_EQ(folder->NativePathOf(item.get()), tree.d + "/data/" + odd);
  EXPECT_EQ(folder->GetAttributesOf(item.get()) & SFGAO_FOLDER, 0u);
}

TEST(ShellNamespaceTest, ASymbolicLinkToAFolderIsAFolderAndALink) {
  ScratchTree tree;
  // The link lies on D: and leads into C:, so listing b through it below shows that binding
  // follows the link across drives.
  ASSERT_EQ(::symlink((tree.c + "/a").c_str(), (tree.d + "/toa").c_str()), 0);
  auto folder = ShellFolder::FromList(ListOfPath("D:\\").get());
  IdList item;
  ASSERT_FALSE(Failed(folder->ParseDisplayName("toa", item)));
  const auto attributes = folder->GetAttributesOf(item.get());
  EXPECT_TRUE(attributes & SFGAO_FOLDER);
  EXPECT_TRUE(attributes & SFGAO_LINK);
  auto inside = folder->BindToObject(item.get());
  ASSERT_TRUE(inside);
  EXPECT_EQ(Names(*inside, SHCONTF_FOLDERS), std::vector<std::string>{"b"});
}

TEST(ShellNamespaceTest, ARenameNeverReplacesAndRefusesBadNames) {
  ScratchTree tree;
  ScratchTree::Write(tree.d + "/one.txt", "one");
  ScratchTree::Write(tree.d + "/two.txt", "two");
  auto folder = ShellFolder::FromList(ListOfPath("D:\\").get());
  IdList one, renamed;
  ASSERT_FALSE(Failed(folder->ParseDisplayName("one.txt", one)));
  // A refused rename leaves one.txt in place, so the same item serves for each of the attempts
  // that follow.
  EXPECT_EQ(folder->SetNameOf(one.get(), "two.txt", renamed), E_EXISTS);
  EXPECT_EQ(folder->SetNameOf(one.get(), "../one.txt", renamed), E_BADNAME);
  EXPECT_EQ(folder->SetNameOf(one.get(), "x:y", renamed), E_BADNAME);
  EXPECT_TRUE(ScratchTree::Exists(tree.d + "/two.txt"));
  EXPECT_EQ(folder->SetNameOf(one.get(), "three.txt", renamed), S_OK);
  EXPECT_TRUE(ScratchTree::Exists(tree.d + "/three.txt"));
  EXPECT_FALSE(ScratchTree::Exists(tree.d + "/one.txt"));
  EXPECT_EQ(NameOf(renamed.get()), "three.txt");
}

// A Linux path is named program-style only where NativePath takes that
// back to the same path; otherwise by its exact name, which the namespace
// parses cut at '/' only and NativePath takes as it stands.
TEST(ShellNamespaceTest, APathIsNamedSoThatItReadsBackAsItself) {
  ScratchTree tree;
  // The trailing slash lets the cases below append bare names.
  const std::string b = tree.c + "/a/b/";
  std::filesystem::create_directories(b + "x/y");
  // On Linux a backslash is an ordinary byte, so this makes a single folder named x\y beside the
  // folder x that holds y. A program-style name ending in x\y would mean the second of these,
  // which is why the first needs an exact name.
  std::filesystem::create_directories(b + "x\\y");
  ScratchTree::Write(b + "notes.txt");
  ScratchTree::Write(b + "c:x");
  struct Case {
    std::string native;
    bool programStyle;
  } cases[] = {
      {b + "notes.txt", true},  {b + "c:x", true},  // a colon inside a path is no drive
      {b + "new.txt", true},                        // not there yet, and nothing else would be taken for it
      {b + "Notes.TXT", false},                     // case matching would take notes.txt
      {b + "x\\y", false},      {b + "x\\y/", false}, {tree.root + "/outside", false},  // no drive holds it
      {tree.d + "/data", true},
  };
  for (const auto& c : cases) {
    const std::string name = ProgramPathOf(c.native);
    EXPECT_EQ(IsExactName(name), !c.programStyle) << name;
    // Trailing slashes are not part of what is read back: x\y/ is expected to return as x\y.
    std::string expected = c.native;
    while (expected.back() == '/') expected.pop_back();
    EXPECT_EQ(NativePath(name), expected) << name;
  }
  EXPECT_EQ(ProgramPathOf(tree.d + "/data"), "D:\\data");
  // Only absolute paths can be named, so a relative one gives an empty string.
  EXPECT_EQ(ProgramPathOf("relative/path"), "");

  // The folder `x\y`, parsed and listed, is itself and not x/y.
  IdList list = ListOfPath(ProgramPathOf(b + "x\\y"));
  ASSERT_TRUE(list);
  auto folder = ShellFolder::FromList(list.get());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->native(), b + "x\\y/");
  EXPECT_EQ(NativePath(PathOfList(list.get())), b + "x\\y");
  // The path does lead to the folder on disk, since x exists, so it is the .. that makes it fail.
  EXPECT_FALSE(ListOfPath(ExactName(b + "x/../x\\y"))) << "an exact name is not worked out";
  EXPECT_FALSE(ListOfPath(ExactName("relative"))) << "an exact name is absolute";
}

TEST(ShellNamespaceTest, HiddenNamesAreListedWhenAskedForAndComeLast) {
  ScratchTree tree;
  std::filesystem::create_directories(tree.d + "/data/.local/share");
  std::filesystem::create_directories(tree.d + "/data/Zeta");
  auto folder = ShellFolder::FromList(ListOfPath("D:\\data").get());
  ASSERT_TRUE(folder);
  EXPECT_EQ(Names(*folder, SHCONTF_FOLDERS), std::vector<std::string>{"Zeta"});
  std::vector<IdList> items;
  ASSERT_FALSE(Failed(folder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN, items)));
  ASSERT_EQ(items.size(), 2u) << "never . or ..";
  // CompareIDs decides the order here: by bytes '.' comes before 'Z', but a hidden name goes after
  // the others.
  std::sort(items.begin(), items.end(),
            [&](const IdList& x, const IdList& y) { return folder->CompareIDs(x.get(), y.get()) < 0; });
  EXPECT_EQ(NameOf(items[0].get()), "Zeta");
  EXPECT_EQ(NameOf(items[1].get()), ".local");
  IdList item;
  EXPECT_EQ(folder->ParseChild(".local", item), S_OK);
  EXPECT_EQ(folder->ParseChild("..", item), E_INVALIDARG);
  // The folder .local/share was created above, so the refusal is for the separator and not for a
  // missing folder.
  EXPECT_EQ(folder->ParseChild(".local/share", item), E_INVALIDARG) << "one name, not a path";
}
