#include "platform/windowclass.h"

#include <vector>

#include "platform/nocase.h"
#include "platform/sysmetrics.h"

namespace platform {

namespace {
std::vector<WindowClass>& Classes() {
    static std::vector<WindowClass> classes = {
        {kDefaultClass, 0, Brush::Solid(GetSysColor(COLOR_WINDOW)), IDC_ARROW},
        {kDialogClass, 0, Brush::Solid(GetSysColor(COLOR_3DFACE)), IDC_ARROW},
        {kStaticClass, 0, Brush::Null(), IDC_ARROW},
    };
    return classes;
}
}  // namespace

void RegisterClass(const WindowClass& wc) {
    auto& classes = Classes();
    for (auto& c : classes)
        if (EqualsNoCase(c.name, wc.name)) {
            c = wc;
            return;
        }
    classes.push_back(wc);
}

const WindowClass& FindClass(std::string_view name) {
    for (const auto& c : Classes())
        if (EqualsNoCase(c.name, name)) return c;
    return Classes().front();
}

}  // namespace platform
