#include "convert/clipboardtext.h"

#include "convert/kxconvrt.h"
#include "convert/runtimeroutines.h"
#include "foundation/convertercodes.h"

namespace conv {

namespace {

// A code table of its own whose copy code writes UTF-8, so the walk (digit
// runs, state, the text cut at its first NUL) is the copy code's.
const CodeTable& ClipboardCodes() {
  static const CodeTable table = [] {
    CodeTable t;
    t.Register(foundation::kCodeCopy, ConvClipboardUtf8Char38);
    return t;
  }();
  return table;
}

}  // namespace

std::string StorageToClipboardUtf8(std::string_view storage, foundation::Language language) {
  KxConverter converter(ClipboardCodes());
  return converter.Convert(storage, foundation::kCodeCopy,
                           foundation::StoredLanguage(foundation::TextLanguageOf(language)));
}

}  // namespace conv
