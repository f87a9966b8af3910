#pragma once
// The program's content pages as the page host makes them: the book view
// page, the search page and the text-and-commentary page, whose hits open in the reading pages' text
// window over the book view's marks and footnotes. Pages not built yet are
// the host's stand-ins.
#include <memory>

#include "shell/hostpage.h"

class KxBaseDlg;
class KxItemBank;
class KxTab;

std::unique_ptr<shell::HostPage> MakeProgramPage(int index, KxBaseDlg& host, KxTab& strip, KxItemBank& bank);
