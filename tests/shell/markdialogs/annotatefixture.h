#pragma once
// The annotation page's tests over the program's main window: a research
// folder that years of use left (marks/annotfixture.h) written byte by
// byte, the page over the main window's one store and a windowless view as
// the book it names.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "edit/editorwindows.h"
#include "edit/kxtabeditwin.h"
#include "marks/annotfixture.h"
#include "marks/kxannotparag.h"
#include "shell/markdialogs/kxannotate.h"
#include "platform/input.h"
#include "shell/shellfixture.h"
#include "skins/skinregistry.h"
#include "skins/skintable.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "view/kxtabview.h"

namespace shell::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void WriteBytes(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A click in the middle of a place of the page's skin table.
inline void ClickPlace(KxAnnotate& page, const char* place) {
  const skins::Place* p = skins::FindTable("annotate")->FindPlace(place);
  ASSERT_NE(p, nullptr) << place;
  const platform::RECT w = page.GetWindowRect();
  platform::InjectClick({w.left + (p->rect.left + p->rect.right) / 2, w.top + (p->rect.top + p->rect.bottom) / 2});
}

class AnnotatePage : public ShellTest {
 protected:
  std::string Text() const { return main->Util()->ResearchFile("TvAntDat.cdf"); }
  std::string Address() const { return main->Util()->ResearchFile("TvAntAdr.cdf"); }
  void WriteWorn() {
    annotread::Fixture f = annotread::WornFolder();
    // The page reads a worn folder whose records are whole: a cut-off
    // record is damage, which the stores' own tests take.
    f.addresses.resize(f.addresses.size() - annotread::kCutPiece);
    WriteBytes(Text(), f.texts);
    WriteBytes(Address(), f.addresses);
  }
  // The page with `book` as the one being read.
  void MakePage(std::int16_t book = 2) {
    edit::RegisterEditorWindows();
    page = std::make_unique<KxAnnotate>([this] { return main->Marks().annotations; });
    bar = std::make_unique<KxTabScrollBar>(&bank, "AnnotTestBar", 10, 0, 18, 10, 10, nullptr, nullptr, false, 0, 100,
                                           10, -1, nullptr);
    view = std::make_unique<KxTabView>(&bank, 0, 0, 10, 10, "AnnotTestView", static_cast<KxParagraph*>(nullptr),
                                       bar.get(), 0, -1, std::int16_t{2});
    ASSERT_EQ(page->SetCurBook(book, view.get()), 1);
  }
  void TearDown() override {
    page.reset();
    view.reset();
    bar.reset();
    ShellTest::TearDown();
  }
  static void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) Press(*k);
  }

  KxItemBank bank;
  std::unique_ptr<KxTabScrollBar> bar;
  std::unique_ptr<KxTabView> view;
  std::unique_ptr<KxAnnotate> page;
};

}  // namespace shell::test
