// The clipboard's text and the primary selection. The desktop clipboard
// holds Unicode (UTF-8) with line feeds ending the lines; the
// program's texts are code page 1256 bytes, UTF-16 or UTF-8, so the
// conversions happen here. Text in the program's own 8-bit glyph encoding
// never goes out: callers convert it to code page 1256 or UTF-8 first. The backend is replaceable: the
// display backend installs the desktop's clipboard, tests and headless runs
// use the in-process one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Builds the text of a selection (UTF-8) when another program asks for it,
// on the interface's thread: the text as it is selected then, nullopt when
// nothing is selected any more.
using SelectionSource = std::function<std::optional<std::string>()>;

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual bool SetText(std::string_view utf8) = 0;
  // nullopt when the clipboard holds no text.
  virtual std::optional<std::string> GetText() = 0;
  // The desktop's primary selection: the text selected last, which a
  // middle click pastes into another program.
  virtual bool SetSelectedText(std::string_view utf8) = 0;
  // The primary selection offered without its text: `source` builds it
  // only when another program asks, so that selecting a long stretch costs
  // nothing until then. A backend that cannot wait builds it at once.
  virtual bool OfferSelectedText(SelectionSource source) {
    const std::optional<std::string> text = source ? source() : std::nullopt;
    return text && SetSelectedText(*text);
  }
};

// Keeps the texts inside the process.
class HeadlessClipboard final : public ClipboardBackend {
 public:
  bool SetText(std::string_view utf8) override;
  std::optional<std::string> GetText() override;
  bool SetSelectedText(std::string_view utf8) override;
  bool OfferSelectedText(SelectionSource source) override;
  // What another program would read: an offered text is built now.
  std::optional<std::string> GetSelectedText() const { return source_ ? source_() : selected_; }
  void Clear() {
    text_.reset();
    selected_.reset();
    source_ = nullptr;
  }

 private:
  std::optional<std::string> text_;
  std::optional<std::string> selected_;
  SelectionSource source_;
};

// The backend in use; a HeadlessClipboard until another is installed.
ClipboardBackend& Clipboard();
// Installs `backend` (not owned; must outlive its use); null restores the
// headless one.
void SetClipboardBackend(ClipboardBackend* backend);

bool SetClipboardUnicode(std::u16string_view text);
std::optional<std::u16string> GetClipboardUnicode();
bool SetClipboardCp1256(std::string_view text);
// The clipboard's text in code page 1256; the Persian yeh, which the code
// page lacks, becomes its yeh, and a line that ends in a line feed alone
// (as the desktop's texts do) ends in CR LF, as the program's texts do.
std::optional<std::string> GetClipboardCp1256();

}  // namespace platform
