// A document opened in the notepad: the first byte picks one of its file
// types (and whether its lines are stored reversed); the file is imported
// by that type's converter into the notes document, which then saves it
// back in the same type.
#include <cstring>

#include "convert/legacy/kxconvfile.h"
#include "convert/legacy/legacyconverters.h"
#include "fuzzing.h"
#include "pages/notepad/kxcorenotesconverter.h"
#include "pages/notepad/kxeditbuffer.h"

namespace {

constexpr int kTypes = KxEditBuffer::kLastFileType - KxEditBuffer::kFirstFileType + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (RegisterLegacyConverters(), true);
  static KxCoreNotesConverter converter;
  static const bool writer = (converter.SetDocumentWriter(ConvWriteDocument), true);
  (void)registered, (void)writer;
  fuzzing::Input input(data, size);
  const std::uint8_t selector = input.TakeByte();
  const int type = KxEditBuffer::kFirstFileType + selector % kTypes;
  const auto lines = (selector & 0x80) ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs;
  const std::string source = fuzzing::WriteScratch("Notes.txt", input.Rest());
  const std::string imported = fuzzing::Scratch() + "/Notes.imported";
  const int code = KxEditBuffer::GetConvCode(type, KxEditBuffer::Way::Import);
  std::string text;
  if (code == KxEditBuffer::kCopyCode) {
    text = fuzzing::ReadFile(source);
  } else {
    KxConvFile file;
    if (file.ConvertFile(source, imported, code) != ConvFileStatus::Ok) return 0;
    text = fuzzing::ReadFile(imported);
  }
  platform::Profile profile;
  KxEditBuffer buffer("Notes",
                      (selector & 0x40) ? KxEditBuffer::Direction::LeftToRight : KxEditBuffer::Direction::RightToLeft,
                      profile, converter);
  const bool inserted = buffer.InsertText(text.c_str(), lines);
  FUZZ_CHECK(inserted == (text.c_str()[0] != 0));
  FUZZ_CHECK(buffer.GetLength() == static_cast<int>(std::strlen(text.c_str())) + 1);
  FUZZ_CHECK(buffer.GetCaret() >= 0 && buffer.GetCaret() < buffer.GetLength());
  buffer.SetSelection(1, buffer.GetLength() + 4);
  buffer.SaveAs(fuzzing::Scratch() + "/Notes.saved", type, lines);
  return 0;
}

// Each file type's own form of a short text with Latin runs, digits and
// several lines, as the notepad writes it.
void WriteSeeds(fuzzing::Seeds& seeds) {
  RegisterLegacyConverters();
  KxCoreNotesConverter converter;
  converter.SetDocumentWriter(ConvWriteDocument);
  const std::string text = std::string("\xA3\xF1\x83\xEE abc 12\r\n\x8E\xB1 Latin (x) \xC7\xE1\r\n", 29);
  for (int t = 0; t < kTypes; ++t) {
    const int code = KxEditBuffer::GetConvCode(KxEditBuffer::kFirstFileType + t, KxEditBuffer::Way::Export);
    const auto file =
        code == KxEditBuffer::kCopyCode ? std::optional<std::string>(text) : converter.ConvertDocument(code, text);
    if (file) seeds.AddSelected(static_cast<std::uint8_t>(t), *file);
  }
}
