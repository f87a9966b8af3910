#pragma once
// One fuzz input as what reaches an edit from outside: a stored text (as a
// profile value or a followed list row brings it), clipboard text pasted
// with both paste keys, history entries, and keys pressed, in an edit of a
// language, input mode, keyboard layout and limit the input chooses. The
// edit must keep its invariants: a selection inside the text, a caret on a
// boundary, no more text than its limit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "convert/kxconvrt.h"
#include "edit/kxedit.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxmemcollect.h"
#include "foundation/services.h"
#include "foundation/kxstrings.h"
#include "platform/clipboard.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/window.h"

namespace editfuzz {

inline void FuzzEdit(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const int language = data[0] & 1;
  const int mode = language == 1 ? 1 + (data[0] >> 1) % 3 : (data[0] >> 1) % 4;
  const int limit = data[1];
  foundation::TheFarsi().SetKeyboard(data[2] % 7);
  // The rest: stored text | clipboard text | history entries | keys.
  std::string_view rest = input.substr(3);
  std::string_view parts[4];
  for (int i = 0; i < 3; ++i) {
    const std::size_t cut = rest.find('\x01');
    parts[i] = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  parts[3] = rest;

  platform::ResetWindowSystem();
  platform::HeadlessClipboard clipboard;
  platform::SetClipboardBackend(&clipboard);
  foundation::Services::Reset();
  foundation::Services::Get().setClipboardText = [](std::string_view text) {
    return platform::SetClipboardCp1256(text);
  };
  foundation::Services::Get().getClipboardText = [] { return platform::GetClipboardCp1256(); };
  foundation::SetStringConverter(
      [](std::string_view text, int code, int arg) { return KxConverter::Program().Convert(text, code, arg); });
  {
    platform::Window host;
    host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 400, 100}, nullptr);
    KxMemCollect history(100, 0, nullptr);
    // A book face, or one that draws the marks in another face: the
    // one-line edit face, the hint face of the mark names.
    const int faces[] = {1, 84, 91};
    KxEdit edit(KxEdit::kMemory, faces[(data[0] >> 4) % 3], limit, mode, foundation::kAllLanguages[language], 1,
                nullptr, false, 2, 1, "", -1, -1, foundation::Language::Persian);
    edit.SetHistory(KxEdit::kPickList, &history, "", false);
    edit.SetHistory(KxEdit::kMemory, &history, "", false);
    edit.Create(0, {10, 10, 300, 40}, &host, 1);
    // As the search page's edits: the mark keys type nothing.
    edit.Inner()->SetTakesMarks((data[2] >> 3) & 1);
    edit.SetText(std::string(parts[0]).c_str());
    clipboard.SetText(std::string(parts[1]));
    std::size_t from = 0;
    for (std::size_t i = 0; i <= parts[2].size(); ++i)
      if (i == parts[2].size() || parts[2][i] == '\n') {
        history.AddRecent(parts[2].substr(from, i - from), foundation::CollectFull::EvictLast);
        from = i + 1;
      }
    KxSuperEdit* engine = edit.Inner();
    for (std::size_t i = 0; i < parts[3].size(); ++i) {
      const auto k = static_cast<std::uint8_t>(parts[3][i]);
      switch (k % 8) {
        case 0:
          // A plain Insert (nothing), or Delete, which joins the letters
          // around what it took.
          engine->OnKeyDown(k & 8 ? platform::VK_DELETE : platform::VK_INSERT);
          break;
        case 1:
          engine->SetSelRange(static_cast<std::int8_t>(k), k >> 2, k & 16);
          break;
        case 2:
          edit.SelectHistoryItem(k >> 3);
          break;
        case 3:
          engine->Undo();
          break;
        default:
          edit.SendKey(k);
          break;
      }
      int start = 0, end = 0;
      engine->GetSel(start, end);
      const int n = engine->GetTextLength();
      if (start < 0 || start > end || end > n || engine->CaretIndex() < 0 || engine->CaretIndex() > n ||
          static_cast<std::uint32_t>(n) > engine->Limit())
        __builtin_trap();
    }
    // The converting clipboard keys both ways.
    engine->SetSel(0xFFFF0000u, false);
    engine->OnKeyDown(platform::VK_INSERT);
    // And as typed: Shift+Insert pastes (turning the Latin runs round),
    // Ctrl+Insert copies the whole text back.
    edit.SetFocus();
    for (const int modifier : {platform::VK_SHIFT, platform::VK_CONTROL}) {
      platform::InjectKey(modifier, true);
      platform::InjectKeyPress(platform::VK_INSERT);
      platform::InjectKey(modifier, false);
      platform::PumpUntilIdle();
      engine->SetSel(0xFFFF0000u, false);
    }
    if (static_cast<std::uint32_t>(engine->GetTextLength()) > engine->Limit()) __builtin_trap();
    (void)edit.GetTextAs(foundation::Language::Persian);
    (void)edit.GetTextAs(foundation::Language::Arabic);
    (void)edit.GetInt();
  }
  foundation::SetStringConverter(nullptr);
  platform::SetClipboardBackend(nullptr);
  platform::ResetWindowSystem();
}

}  // namespace editfuzz
