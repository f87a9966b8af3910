// The name a PDF printout is written under, as the user typed it.
#include "printfile.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintFile, ANameWithoutAPrintExtensionGetsPdf) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {{"/home/u/out", "/home/u/out.pdf"},
               {"/home/u/out.pdf", "/home/u/out.pdf"},
               {"/home/u/OUT.PDF", "/home/u/OUT.PDF"},
               {"/home/u/page.ps", "/home/u/page.ps"},
               {"/home/u/notes.txt", "/home/u/notes.txt.pdf"},
               {"/home/u/a.pdf.bak", "/home/u/a.pdf.bak.pdf"}};
  for (const auto& c : cases) EXPECT_EQ(app::WithPrintExtension(c.typed), c.written) << c.typed;
}

}  // namespace
