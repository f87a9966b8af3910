// The clipboard's text. The desktop clipboard holds Unicode (UTF-8); the
// program's texts are code page 1256 bytes, UTF-16 or UTF-8, so the
// conversions happen here. Text in the program's own 8-bit glyph encoding
// never goes out: callers convert it to code page 1256 or UTF-8 first. The backend is replaceable: the
// display backend installs the desktop's clipboard, tests and headless runs
// use the in-process one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual bool SetText(std::string_view utf8) = 0;
  // nullopt when the clipboard holds no text.
  virtual std::optional<std::string> GetText() = 0;
};

// Keeps the text inside the process.
class HeadlessClipboard final : public ClipboardBackend {
 public:
  bool SetText(std::string_view utf8) override;
  std::optional<std::string> GetText() override;
  void Clear() { text_.reset(); }

 private:
  std::optional<std::string> text_;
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
// page lacks, becomes its yeh.
std::optional<std::string> GetClipboardCp1256();

}  // namespace platform
