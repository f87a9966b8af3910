#pragma once
// The toolkit's tooltip: a bordered light-yellow popup that shows a short
// text when the mouse rests over a registered tool (a window, or a
// rectangle of one). Backslashes cut the text into segments that alternate
// between the interface language's font and the other script's font. It
// does not watch the mouse itself: its owner relays the thread's mouse and
// key messages to RelayEvent.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/kxfontrecord.h"
#include "platform/window.h"
#include "foundation/language.h"

struct KxToolTipAttr {
  platform::Window* window = nullptr;  // null: the tooltip's owner
  std::string text;
  platform::RECT rect{};  // client coordinates; left -1: the whole window
  int id = 0;
};

class KxToolTip : public platform::Window {
 public:
  static constexpr const char* kClassName = "KxToolTip";
  // What a tip shows at most: the text is cut there, whatever the caller gave.
  static constexpr int kMaxSegments = 10;
  static constexpr int kMaxSegmentLength = 511;
  static constexpr std::uintptr_t kShowTimer = 1;
  static constexpr std::uintptr_t kHideTimer = 2;
  static constexpr platform::COLORREF kBackground = platform::RGB(255, 255, 226);

  // Where a tip goes: by the pointer, or centred under the tool's
  // rectangle (the key pads' choice, a tip that names a key).
  enum Placement : int { kAtPointer = 0, kUnderTool = 1 };

  KxToolTip(int persianFont, int englishFont, foundation::Language language, int placement = kAtPointer);
  ~KxToolTip() override;

  bool Create(platform::Window* owner, platform::DWORD extraStyle = 0);

  // A null rectangle means the whole window. The id must not be 0.
  int AddTool(platform::Window* window, const char* text, const platform::RECT* rect, int id);
  void DelTool(platform::Window* window, int id);
  void UpdateTipText(const char* text, platform::Window* window, int id);
  void SetToolRect(const platform::RECT* rect, platform::Window* window, int id);
  // 1 initial, 2 auto-pop, 3 reshow.
  void SetDelayTime(int type, int ms);
  void SetFonts(int persianFont, int englishFont);
  void SetLanguage(foundation::Language language);
  // The only input.
  void RelayEvent(const platform::MSG& msg);

  bool IsShown() const { return shown_; }
  int InitialDelay() const { return initialDelay_; }
  int AutoPopDelay() const { return autoPopDelay_; }
  int ReshowDelay() const { return reshowDelay_; }
  int CurrentId() const { return currentId_; }
  const std::vector<KxToolTipAttr>& Tools() const { return tools_; }
  // The segments a text is shown as, within the limits.
  static std::vector<std::string> Segments(const std::string& text);
  // The font of segment n: its number and the language of its table.
  int FontNumberOf(std::size_t segment) const;
  foundation::Language FontLanguageOf(std::size_t segment) const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  void LoadFonts();
  int FindTool(const platform::MSG& msg);
  void UpdateState(const platform::MSG& msg);
  void CancelForInput(platform::UINT message);
  void Hide();
  void ShowTip();
  void Paint();
  KxToolTipAttr* Find(platform::Window* window, int id);
  const KxFontRecord& FontOf(std::size_t segment) const { return segment % 2 == 0 ? first_ : second_; }

  bool armed_ = true;
  bool shown_ = false;
  bool buttonDown_ = false;
  bool hideNow_ = false;
  bool start_ = false;
  std::vector<KxToolTipAttr> tools_;
  KxFontRecord first_;
  KxFontRecord second_;
  foundation::Language language_;
  platform::Window* owner_ = nullptr;
  platform::Window* currentWindow_ = nullptr;
  int initialDelay_ = 50;
  int autoPopDelay_ = 3000;
  int reshowDelay_ = 1000;
  int persianFont_;
  int englishFont_;
  std::string currentText_;
  bool hasText_ = false;
  int x_ = 0;
  int y_ = 0;
  int currentId_ = 0;
  int placement_ = kAtPointer;
  platform::RECT toolRect_{};  // the current tool's rectangle on the screen
};
