/*
 * Passes clipboard text through one backend and converts on the way: backends take and return
 * UTF-8, callers use UTF-16 or code page 1256. Clipboard picks the installed backend, or the
 * in-process one while the pointer is null. The in-process one keeps the primary selection as a
 * text or as a source to call, and setting either clears the other.
 */
#include "platform/clipboard.h"

#include <utility>

#include "platform/codepage.h"

namespace platform {
namespace {

HeadlessClipboard& Headless() {
  static HeadlessClipboard clipboard;
  return clipboard;
}

ClipboardBackend*& Current() {
  static ClipboardBackend* backend = nullptr;
  return backend;
}

}  // namespace

bool HeadlessClipboard::SetText(std::string_view utf8) {
  text_ = std::string(utf8);
  return true;
}

std::optional<std::string> HeadlessClipboard::GetText() { return text_; }

bool HeadlessClipboard::SetSelectedText(std::string_view utf8) {
  selected_ = std::string(utf8);
  // GetSelectedText prefers a source, so one left over would hide the new text.
  source_ = nullptr;
  return true;
}

bool HeadlessClipboard::OfferSelectedText(SelectionSource source) {
  selected_.reset();
  source_ = std::move(source);
  return true;
}

ClipboardBackend& Clipboard() { return Current() ? *Current() : Headless(); }

void SetClipboardBackend(ClipboardBackend* backend) { Current() = backend; }

bool SetClipboardUnicode(std::u16string_view text) { return Clipboard().SetText(Utf16ToUtf8(text)); }

std::optional<std::u16string> GetClipboardUnicode() {
  auto text = Clipboard().GetText();
  if (!text) return std::nullopt;
  return Utf8ToUtf16(*text);
}

bool SetClipboardCp1256(std::string_view text) { return Clipboard().SetText(Cp1256ToUtf8(text)); }

std::optional<std::string> GetClipboardCp1256() {
  auto text = Clipboard().GetText();
  if (!text) return std::nullopt;
  // The code page has one yeh, which the paste reads in the text's
  // language: the Persian yeh is that yeh, not a character it lacks.
  static constexpr std::string_view kPersianYeh = "\u06CC", kYeh = "\u064A";
  // The search resumes where it replaced; both letters take two bytes, so the text keeps its
  // length.
  for (std::size_t at = text->find(kPersianYeh); at != std::string::npos; at = text->find(kPersianYeh, at))
    text->replace(at, kPersianYeh.size(), kYeh);
  std::string lines;
  lines.reserve(text->size());
  for (std::size_t i = 0; i < text->size(); ++i) {
    // The test looks back in the source text, not in the output: "a\n\nb" gets a CR before both
    // line feeds, while "a\r\nb" stays as it is.
    if ((*text)[i] == '\n' && (i == 0 || (*text)[i - 1] != '\r')) lines += '\r';
    lines += (*text)[i];
  }
  return Utf8ToCp1256(lines);
}

}  // namespace platform
