/*
 * Keeps an editor's text and settings in the profile while no window shows them. The constructor
 * reads the settings, CreateWindow restores the text and then adds what was queued, DestroyWindow
 * stores the text again, and the destructor writes the settings last. Without a window, InsertText
 * queues into pending_ and NewFile sets pendingReset_; both wait for the next CreateWindow, where
 * the reset goes before the queued text. bufLen_ outlives the block and tells RestoreText whether
 * an empty stored text is really empty.
 */
#include "edit/kxtabeditwin.h"

#include <algorithm>
#include <new>

#include "edit/editor/notestext.h"
#include "edit/kxeditwin.h"
#include "platform/profile.h"

namespace {

constexpr const char* kTextKey = "EditorBuffer";
constexpr const char* kPendingKey = "EditorPending";
constexpr const char* kFileKey = "EditorFileName";
constexpr int kEmptyBlock = edit::kBlockStep;

}  // namespace

KxTabEditWin::KxTabEditWin(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                           KxTabScrollBar* vertical, KxTabScrollBar* horizontal, int frameStyle, bool singleLine,
                           bool leftToRight, int id, KxColor background, KxColor text)
    : EditorItem(bank, left, top, right, bottom, name, id, vertical, horizontal, frameStyle, singleLine, leftToRight,
                 background, text) {
  st_.language = leftToRight ? edit::Keyboard::Latin : edit::Keyboard::Persian;
  ReadProfile();
  SetupScrollBars();
}

KxTabEditWin::~KxTabEditWin() {
  // DestroyWindow sets bufLen_ from the block, and WriteProfile then writes it, so this order
  // keeps the stored length in step with the stored text.
  if (GetWindow()) DestroyWindow();
  WriteProfile();
}

void KxTabEditWin::ReadProfile() {
  const platform::Profile& p = platform::AppProfile();
  const std::string s = ProfileSection();
  ReadCommonProfile(st_.leftToRight);
  st_.changed = p.GetInt(s, "ChangeBuffer", 0) != 0;
  revers_ = p.GetInt(s, "Revers", 0) != 0;
  st_.lastPrevLeter = static_cast<std::uint8_t>(p.GetInt(s, "LastPrevLeter", 0));
  // Positions from the profile are only a hint: the editor brings them
  // inside the text when the window comes.
  bufLen_ = std::clamp(p.GetInt(s, "BufLen", 1), 1, static_cast<int>(edit::kMaxNotesFile) + 1);
  // -1 stands for no selection, and anything lower read from the profile is raised to it.
  st_.selEnd = std::max(-1, p.GetInt(s, "EndSelPtr", -1));
  st_.selStart = std::max(-1, p.GetInt(s, "nStartSelPtr", -1));
  format_ = p.GetInt(s, "Format", edit::kPlainFileType);
  // A type outside the known range falls back to plain, as RestoreText may use it to read the
  // file.
  if (format_ < edit::kPlainFileType || format_ > edit::kLastFileType) format_ = edit::kPlainFileType;
  st_.startLine = std::max(0, p.GetInt(s, "StartLine", 0));
  edit::CaretRecord& c = st_.caret;
  c.bufPtr = std::max(0, p.GetInt(s, "CaretBufPtr", 0));
  c.letterNo = std::max(0, p.GetInt(s, "CaretLetterNo", 0));
  c.lineNo = std::max(0, p.GetInt(s, "CaretLineNo", 0));
  c.linePtr = std::max(0, p.GetInt(s, "CaretLinePtr", 0));
  c.posY = p.GetInt(s, "CaretPosY", 0);
  c.posX = p.GetInt(s, "CaretPosX", 0);
  fileName_ = p.GetString(s, kFileKey, kUntitled);
  if (fileName_.empty()) fileName_ = kUntitled;
  pending_ = p.GetString(s, kPendingKey, "");
}

void KxTabEditWin::WriteProfile() const {
  const std::string s = ProfileSection();
  // An item without a section has nowhere to keep its settings.
  if (s.empty()) return;
  platform::Profile& p = platform::AppProfile();
  platform::Profile::Batch batch(p);
  WriteCommonProfile();
  p.WriteInt(s, "ChangeBuffer", st_.changed);
  p.WriteInt(s, "Revers", revers_);
  p.WriteInt(s, "Format", format_);
  p.WriteInt(s, "EndSelPtr", st_.selEnd);
  p.WriteInt(s, "nStartSelPtr", st_.selStart);
  p.WriteInt(s, "StartLine", st_.startLine);
  const edit::CaretRecord& c = st_.caret;
  p.WriteInt(s, "CaretBufPtr", c.bufPtr);
  p.WriteInt(s, "CaretLetterNo", c.letterNo);
  p.WriteInt(s, "CaretLineNo", c.lineNo);
  p.WriteInt(s, "CaretLinePtr", c.linePtr);
  p.WriteInt(s, "CaretPosY", c.posY);
  p.WriteInt(s, "CaretPosX", c.posX);
  if (pendingReset_) {
    // A new text asked for while the page was hidden is the text kept.
    p.WriteInt(s, "BufLen", 1);
    p.WriteString(s, kTextKey, "");
    p.WriteString(s, kFileKey, kUntitled);
  } else {
    // The text itself is not written here: DestroyWindow stored it when the window went.
    p.WriteInt(s, "BufLen", bufLen_);
    p.WriteString(s, kFileKey, fileName_);
  }
  // Text given while the window was away goes in at the next showing,
  // also after a restart.
  if (pending_.empty())
    p.DeleteValue(s, kPendingKey);
  else
    p.WriteString(s, kPendingKey, pending_);
}

void KxTabEditWin::ResetText() { NewFile(true); }

void KxTabEditWin::NewOrigins() {
  // One entry for each byte of the text, without the extra one in BufLen; the max keeps a block of
  // length 0 from turning into a huge size.
  if (keepsLetters_)
    st_.origins = std::make_shared<edit::NotesOrigins>(static_cast<std::size_t>(std::max(st_.block.BufLen() - 1, 0)));
}

bool KxTabEditWin::TakeText(std::string text) {
  // The sum is limited while still a size_t, so that the cast to int cannot overflow. A text of
  // 100 bytes passes 110.
  auto block = edit::TextBlock::FromText(text, static_cast<int>(std::min<std::size_t>(text.size() + 10, INT32_MAX)));
  if (!block) return false;
  st_.block = std::move(*block);
  NewOrigins();
  return true;
}

void KxTabEditWin::RestoreText() {
  const std::string stored = platform::AppProfile().GetString(ProfileSection(), kTextKey, "");
  bool restored = false;
  // A reset asked for while hidden wins over the stored text. The flag is cleared here because
  // NewFile(true) leaves it alone, and it would otherwise empty the text at every showing.
  if (pendingReset_) {
    pendingReset_ = false;
    ResetText();
    return;
  }
  // Three cases: an untitled text can only come from the profile; a named one comes from there too
  // if something is stored or bufLen_ is 1, a truly empty text; otherwise the file is read. With
  // bufLen_ 6 and nothing stored, for example, the text is known to be missing from the profile
  // and the file supplies it.
  if (fileName_ == kUntitled) {
    restored = !stored.empty() && TakeText(stored);
  } else if (!stored.empty() || bufLen_ == 1) {
    // The text of a named file is kept in the profile; the file must still be there.
    restored = edit::NotesFileExists(fileName_) && TakeText(stored);
  } else {
    std::string text;
    const edit::NotesFormat format{edit::NotesConvCode(format_, edit::ConvWay::Import), revers_, st_.setEndLineChar,
                                   !st_.leftToRight};
    edit::CoreNotesConverter converter;
    restored = edit::ReadNotesFile(fileName_, format, converter, text) == edit::NotesFileStatus::Ok &&
               TakeText(std::move(text));
  }
  if (!restored) {
    ResetText();
    Inform(kRestoreFailed);
  }
}

int KxTabEditWin::CreateWindow(platform::Window* parent) {
  const bool acquired = AcquireWindow(parent);
  // Before the attach message, so that the text is in st_ when it is handled. It also runs when no
  // window was acquired.
  RestoreText();
  if (!acquired) return 1;
  GetWindow()->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(static_cast<KxTabItem*>(this)));
  // Queued text goes in after the restore, which would otherwise replace it.
  if (!pending_.empty()) {
    if (KxEditWin* w = Window()) w->InsertText(pending_.c_str(), false);
    pending_.clear();
  }
  return 1;
}

int KxTabEditWin::DestroyWindow() {
  if (GetWindow()) {
    GetWindow()->SendMessage(WM_ITEM_DETACH, 0, reinterpret_cast<platform::LPARAM>(static_cast<KxTabItem*>(this)));
    ReleaseWindow();
  }
  // The whole text is kept, however long.
  bufLen_ = st_.block.BufLen();
  platform::AppProfile().WriteString(ProfileSection(), kTextKey, st_.block.Text());
  st_.block = edit::TextBlock();
  return 1;
}

bool KxTabEditWin::InsertText(const char* text, bool reverseLines) {
  // The limit is tested before the piece is added: with exactly 800000 bytes waiting one more
  // piece still goes in, with 800001 none does.
  if (!text || !*text || pending_.size() > static_cast<std::size_t>(kMaxPending)) return false;
  if (KxEditWin* w = Window()) return w->InsertText(text, reverseLines) != 0;
  std::string piece(text);
  // Only the new piece is reversed, before it joins the queue, so pieces queued earlier keep their
  // order.
  if (reverseLines)
    edit::ReverseLines(piece, st_.setEndLineChar ? edit::LineEnds::ParagraphCrLf : edit::LineEnds::CrLf);
  try {
    pending_ += piece;
    // Each piece ends its line, so the next starts on a new one: "abc" becomes "abc" with CR LF,
    // while a piece that already ends so stays as it is. The size test keeps size() - 2 from
    // wrapping round when a single byte is queued.
    if (pending_.size() < 2 || pending_.compare(pending_.size() - 2, 2, "\r\n") != 0) pending_ += "\r\n";
  } catch (const std::bad_alloc&) {
    return false;
  }
  st_.changed = true;
  return true;
}

int KxTabEditWin::NewFile(bool resetNow) {
  st_.language = st_.leftToRight ? edit::Keyboard::Latin : edit::Keyboard::Persian;
  fileName_ = kUntitled;
  if (resetNow) {
    st_.changed = false;
    st_.lastPrevLeter = 0;
    st_.selEnd = st_.selStart = -1;
    st_.startLine = 0;
    // If no block can be allocated the present one stays, and its length is set to 1 all the same.
    if (auto block = edit::TextBlock::Allocate(kEmptyBlock)) st_.block = std::move(*block);
    st_.block.SetBufLen(1);
    // Has to follow SetBufLen, whose length it reads: here it makes origins for 0 bytes.
    NewOrigins();
    bufLen_ = 1;
    st_.caret = {};
    // Left-to-right text starts at the left edge, right-to-left text at the far right of the
    // unwrapped span.
    st_.caret.posX = st_.leftToRight ? 0 : st_.xSize + KxEditor::kUnwrappedSpan;
    return 1;
  }
  if (KxEditWin* w = Window()) {
    w->NewFile();
    return 1;
  }
  // What was queued before the reset belongs to the text being dropped. Text queued from now on is
  // kept and goes into the empty text at the next showing.
  pending_.clear();
  pendingReset_ = true;
  return 0;
}

bool KxTabEditWin::SetBufferScope(int n) {
  if (n <= 0) return false;
  if (KxEditWin* w = Window()) return w->SetBufferScope(n) != 0;
  // Kept in st_ for want of a window to take it.
  st_.hasScope = true;
  st_.bufferScope = n;
  return true;
}
