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

std::string StorageToClipboardUtf8(std::string_view storage, foundation::Language language,
                                   foundation::SyncSink* sink) {
  KxConverter converter(ClipboardCodes());
  converter.SetSyncSink(sink);
  std::string text = converter.Convert(storage, foundation::kCodeCopy,
                                       foundation::StoredLanguage(foundation::TextLanguageOf(language)));
  // Text on the desktop ends its lines with a line feed alone.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[kept++] = text[i];
  text.resize(kept);
  return text;
}

}  // namespace conv
