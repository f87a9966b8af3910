#pragma once
// The shell's answers to what the layers below ask of it: the data
// provider's page word (the interface language's), punctuation in the
// Arabic script's own forms and the collation table; the string converter
// that screens and the clipboard use; the query operators' glyphs.
#include "data/shellservices.h"
#include "foundation/language.h"

namespace shell {

class ShellServices final : public data::ShellServices {
 public:
  ShellServices();

  std::size_t Convert(const char* src, char* dst, std::size_t dst_size, foundation::ConverterCode code,
                      foundation::Language language) override;
  const std::uint8_t* CollateTable() override { return standIn_.CollateTable(); }
  const char* PageWord() override;
  foundation::Language PageWordLanguage() override;
  std::uint8_t PunctuationGlyph(std::uint8_t token) override;
  const char* FootnoteSign() override { return standIn_.FootnoteSign(); }
  std::uint8_t LinkSign() override { return standIn_.LinkSign(); }
  std::uint8_t PrintGuillemet(bool opening) override { return standIn_.PrintGuillemet(opening); }

  // Installs these services, the string converter and the query operators
  // for the whole program; Uninstall puts the stand-ins back.
  static void Install();
  static void Uninstall();

 private:
  data::StandInShellServices standIn_;
  std::uint8_t comma_, semicolon_, question_;
};

}  // namespace shell
