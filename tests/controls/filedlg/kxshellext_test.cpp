// The item-ID list utilities: measuring, walking, copying, joining,
// comparing and cutting lists, binding to a parent, and telling folders
// from files in typed paths.
#include "controls/filedlg/kxshellext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "controls/filedlg/scratchtree.h"
#include "platform/littleendian.h"

using namespace platform;
using filedlgtest::ScratchTree;

namespace {

// The shortest list there is: a zero 16-bit size, which ends every item-ID list, and nothing
// before it. Functions that walk a list stop at these two bytes, so they must be set. The other
// lists in these tests grow from this one or come from a path, and IdList owns the memory.
IdList Empty() {
  IdList list(ShellAlloc(2));
  list.get()[0] = list.get()[1] = 0;
  return list;
}

// A list of items named by the letters of `names`.
IdList ListOf(std::string_view names) {
  IdList list = Empty();
  // JoinLists makes a new list from the two it is given, and the assignment then releases the
  // shorter one.
  for (char c : names) list = JoinLists(list.get(), MakeItem(ItemKind::Folder, std::string(1, c)).get());
  return list;
}

}  // namespace

TEST(KxShellExtTest, MeasuringAndWalkingAList) {
  KxShellExt shell;
  IdList empty = Empty(), abc = ListOf("abc");
  EXPECT_EQ(KxShellExt::GetSize(nullptr), 0u);
  EXPECT_EQ(KxShellExt::GetSize(empty.get()), 2u);
  // An item with a one-letter name takes 4 bytes and the terminator 2, so "abc" is 14 bytes long.
  // GetItemIDSize below leaves the terminator out and gives 12.
  EXPECT_EQ(KxShellExt::GetSize(abc.get()), 3u * 4u + 2u);
  EXPECT_EQ(shell.GetItemIDCount(empty.get()), 0);
  EXPECT_EQ(shell.GetItemIDCount(abc.get()), 3);
  EXPECT_EQ(shell.GetItemIDSize(abc.get()), 12);
  // The position just after the last item is still valid; one further gives null.
  EXPECT_EQ(shell.GetItemIDPos(abc.get(), 3), abc.get() + 12) << "the terminator";
  EXPECT_EQ(shell.GetItemIDPos(abc.get(), 4), nullptr);
  EXPECT_EQ(shell.GetItemIDPos(nullptr, 0), nullptr);
  EXPECT_EQ(KxShellExt::GetNextItemID(abc.get()), abc.get() + 4);
  EXPECT_EQ(KxShellExt::GetNextItemID(abc.get() + 8), nullptr) << "the last item has no next";
  EXPECT_EQ(KxShellExt::GetNextItemID(empty.get()), nullptr);
}

TEST(KxShellExtTest, CopyingJoiningAndComparing) {
  KxShellExt shell;
  IdList ab = ListOf("ab"), abc = ListOf("abc"), c = ListOf("c");
  // With nothing to add, the result is the caller's own pointer and must not go into a second
  // IdList, which would free it twice. A real join, as below, gives a new list to own.
  EXPECT_EQ(shell.Append(ab.get(), nullptr), ab.get()) << "the first list itself";
  EXPECT_EQ(shell.Append(nullptr, c.get()), nullptr);
  IdList joined(shell.Append(ab.get(), c.get()));
  EXPECT_EQ(shell.CompareItemID(joined.get(), abc.get()), 0);
  EXPECT_EQ(shell.CompareItemID(ab.get(), abc.get()), -1) << "a prefix is not equal";
  EXPECT_EQ(shell.CompareItemID(ab.get(), ab.get()), 0);
  IdList copy(shell.MakeCopy(abc.get()));
  EXPECT_NE(copy.get(), abc.get());
  EXPECT_EQ(shell.CompareItemID(copy.get(), abc.get()), 0);
  EXPECT_EQ(shell.MakeCopy(nullptr), nullptr);
  // A relative copy holds only the last item, here c.
  IdList last(shell.MakeRelativeCopy(abc.get()));
  EXPECT_EQ(shell.CompareItemID(last.get(), c.get()), 0);
  IdList emptyCopy(shell.MakeRelativeCopy(Empty().get()));
  EXPECT_EQ(KxShellExt::GetSize(emptyCopy.get()), 2u);
  // GetParentID cuts the last item off the list it is given, so copy turns from "abc" into "ab".
  // It returns 0 when there is nothing to cut.
  EXPECT_EQ(shell.GetParentID(copy.get()), 1);
  EXPECT_EQ(shell.CompareItemID(copy.get(), ab.get()), 0);
  IdList empty = Empty();
  EXPECT_EQ(shell.GetParentID(empty.get()), 0);
}

TEST(KxShellExtTest, BindingToTheParentCutsTheListAndTheDesktopHasNone) {
  ScratchTree tree;
  KxShellExt shell;
  std::shared_ptr<ShellFolder> parent;
  IdList empty = Empty();
  EXPECT_EQ(shell.SHBindToParent(empty.get(), parent, nullptr), E_POINTER);
  EXPECT_EQ(KxShellExt::GetSize(empty.get()), 2u);
  IdList computer = ListOfPath("C:\\");
  ASSERT_EQ(shell.GetItemIDCount(computer.get()), 2);
  // An item starts with its own size, so the first 16-bit value is the length to copy to get
  // Computer alone.
  IdList one(shell.CopyItemID(computer.get(), GetU16(computer.get())));
  ASSERT_EQ(shell.GetItemIDCount(one.get()), 1);
  LPITEMIDLIST last = nullptr;
  ASSERT_EQ(shell.SHBindToParent(one.get(), parent, &last), S_OK);
  // The last item is handed out as memory the caller must free, here through IdList and below with
  // ShellFree.
  IdList lastItem(last);
  EXPECT_EQ(parent->kind(), ShellFolder::Kind::Desktop);
  EXPECT_EQ(shell.GetItemIDCount(one.get()), 0) << "the caller's list now names the desktop";
  EXPECT_EQ(KindOf(lastItem.get()), ItemKind::Computer);

  IdList deep = ListOfPath("C:\\a\\b");
  ASSERT_EQ(shell.SHBindToParent(deep.get(), parent, &last), S_OK);
  ShellFree(last);
  EXPECT_EQ(parent->native(), tree.c + "/a/");
  // The bind shortened deep itself; a caller that still needs the full path has to copy the list
  // first.
  EXPECT_EQ(PathOfList(deep.get()), "C:\\a");
}

TEST(KxShellExtTest, RootsAndTypedPaths) {
  ScratchTree tree;
  ScratchTree::Write(tree.c + "/a/file.txt");
  KxShellExt shell;
  EXPECT_EQ(KxShellExt::IsRoot("C:"), 1);
  EXPECT_EQ(KxShellExt::IsRoot("C:\\"), 1);
  EXPECT_EQ(KxShellExt::IsRoot(":"), 0);
  EXPECT_EQ(KxShellExt::IsRoot("C:\\a"), 0);
  // The result has three values: 1 for a folder, 0 for a file and -1 for a path where nothing
  // exists.
  EXPECT_EQ(shell.IsCorrectPath("C:\\a"), 1);
  EXPECT_EQ(shell.IsCorrectPath("C:\\a\\"), 1);
  EXPECT_EQ(shell.IsCorrectPath("C:\\a\\file.txt"), 0);
  EXPECT_EQ(shell.IsCorrectPath("C:\\a\\nothing.txt"), -1);
  EXPECT_EQ(shell.IsCorrectPath("C:"), 1);
}

TEST(KxShellExtTest, ALinkTellsWhereItPoints) {
  ScratchTree tree;
  // The link's text is relative, so it is resolved from the folder the link lies in, the root of
  // C:.
  ASSERT_EQ(::symlink("a/b", (tree.c + "/tob").c_str()), 0);
  KxShellExt shell;
  std::string target, description;
  EXPECT_EQ(shell.GetLinkInfo("C:\\tob", target, description), S_OK);
  EXPECT_EQ(target, "C:\\a\\b");
  EXPECT_TRUE(description.empty());
  EXPECT_NE(shell.GetLinkInfo("C:\\a", target, description), S_OK) << "no link";
  // The failed call empties target, so the path from the call before does not linger.
  EXPECT_TRUE(target.empty());
}
