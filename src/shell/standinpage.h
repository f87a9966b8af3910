#pragma once
// A page of the page host whose screen is not built yet: its tab page with
// the header, help id and tooltip the page will have, on a picture that
// shows the page's name under the five page headers.
#include <memory>

#include "shell/hostpage.h"
#include "skins/skin.h"

class KxItemBank;
class KxTab;
class KxTabPage;

namespace shell {

class StandInPage : public HostPage {
 public:
  // Page `index` (0..4) of the host; `skinFiles` names the data files.
  StandInPage(int index, skins::Skin::DataFileName skinFiles);

  KxTabPage* GetTabPage() override { return page_; }
  void Rebuild(KxTab* tabStrip, bool skin) override;

  int Index() const { return index_; }
  static int HeaderId(int index);
  static int ToolTipEntry(int index);

 private:
  void Build();

  int index_;
  skins::Skin::DataFileName skinFiles_;
  std::unique_ptr<skins::Skin> skin_;
  KxTabPage* page_ = nullptr;  // owned by the tab strip it is added to
};

}  // namespace shell
