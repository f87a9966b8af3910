/*
 * Makes the content page for a strip index, or null for an index it does not know and for the
 * notepad without its notes document. Pages that need data file names get a callback that looks up
 * the provider at each call, and the search page gets one that opens a hit in a modal text window
 * built on the book view's items and footnotes.
 */
#include "programpages.h"

#include "pages/reading/kxmatnsharh.h"
#include "pages/notepad/kxtaveldic.h"
#include "pages/notepad/kxtavelnote.h"
#include "pages/notepad/shellnotesdocument.h"
#include "shell/kxtavelutil.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/kxtextdlg.h"
#include "pages/search/kxtavelsearch.h"
#include "shell/kxbasedlg.h"
#include "shell/program.h"
#include "data/kxtavlinfo.h"

std::unique_ptr<shell::HostPage> MakeProgramPage(int index, KxBaseDlg& host, KxTab& strip, KxItemBank& bank) {
  if (index == 0) return std::make_unique<KxTavelView>(host, &strip, &bank);
  // The text-and-commentary page shares the book view's per-book views.
  if (index == 2) return std::make_unique<KxMatnSharh>(host, &strip, &bank);
  if (index == 3)
    return std::make_unique<KxTavelDic>(host, strip, bank, [](int number) {
      // Asked for at each call, so the page may be made before there is a provider; until then the
      // name is empty.
      KxTavlInfo* provider = shell::Program::Get().provider;
      return provider ? provider->GetDataFileName(number) : std::string();
    });
  // The notepad shows the program's notes document; without it the page
  // stays a stand-in.
  if (index == 4) {
    KxTavelUtil* util = shell::Program::Get().util;
    // The cast gives null both for no document and for one of another class, so either way no page
    // is made.
    if (!util || !dynamic_cast<pages::ShellNotesDocument*>(util->GetNotesDoc())) return nullptr;
    return std::make_unique<KxTavelNote>(host, strip, bank, [](int number) {
      KxTavlInfo* provider = shell::Program::Get().provider;
      return provider ? provider->GetDataFileName(number) : std::string();
    });
  }
  if (index != 1) return nullptr;
  // The book view page is made first: its per-book views and footnotes
  // serve the text window.
  pages::HitOpener opener = [&host, &bank](platform::Window* parent, const pages::HitToOpen& hit, std::int32_t& goTo) {
    // The view is looked up for each hit. Without one the answer is 0 and goTo is left as it was.
    auto* view = dynamic_cast<KxTavelView*>(host.PageAt(0));
    if (!view) return 0;
    KxTextDlg dialog(&bank, parent, hit.source, hit.localParag, hit.book, view->GetViewItems(), view->GetPavParag(),
                     hit.caption.c_str());
    dialog.SetMarksKeeper([view](int book, KxTabView& holder) { view->KeepMarksOf(book, holder); });
    const int result = dialog.DoModal();
    goTo = dialog.GetResult();
    return result;
  };
  return std::make_unique<KxTavelSearch>(host, strip, bank, std::move(opener));
}
