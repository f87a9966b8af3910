#pragma once
// The program-wide single objects the main window makes and owns, for the
// screens that use them; each is null until the start-up made it.
class KxTavelDlg;
class KxTavlInfo;
class KxTavlFntMngr;
class KxTavelPrint;
class KxTavelDlg;
class KxTavelUtil;
class KxToolTip;

namespace shell {

struct Program {
  KxTavlInfo* provider = nullptr;
  KxTavlFntMngr* fonts = nullptr;
  KxTavelUtil* util = nullptr;
  KxToolTip* toolTip = nullptr;
  KxTavelPrint* print = nullptr;
  // The main window, for the dialogs that reach its mark stores and item bank.
  KxTavelDlg* main = nullptr;

  static Program& Get();
};

}  // namespace shell
