#pragma once
// The few services of the application shell that the data provider calls:
// the string converter (display, print and display-to-print), the collation
// table and the current language's word for "page". The shell installs its real services
// with SetShellServices once they exist; until then a stand-in answers, which
// keeps the provider and the library builder usable on their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/convertercodes.h"
#include "foundation/language.h"

namespace data {

class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // Converts the zero-terminated text src of `language` into dst (capacity
  // dst_size, always terminated). Returns the length written. Arabic gives
  // the Arabic shapes of the digits (display) and their print variants
  // (print); Persian keeps the Persian ones.
  virtual std::size_t Convert(const char* src, char* dst, std::size_t dst_size, foundation::ConverterCode code,
                              foundation::Language language) = 0;
  // The 256-byte folding table of the word lists (every entry non-zero).
  virtual const std::uint8_t* CollateTable() = 0;
  // The current interface language's word for "page", in the data encoding.
  virtual const char* PageWord() = 0;
  // The language that word is written in: a page caption's number takes
  // its digits, not the book's.
  virtual foundation::Language PageWordLanguage() = 0;
  // Display-encoding glyph of a punctuation token (179..209), and the signs
  // drawn for footnote and commentary links.
  virtual std::uint8_t PunctuationGlyph(std::uint8_t token) = 0;
  virtual const char* FootnoteSign() = 0;  // exactly two bytes
  virtual std::uint8_t LinkSign() = 0;
  // Print-encoding bytes of tokens 186 and 187.
  virtual std::uint8_t PrintGuillemet(bool opening) = 0;
};

// The stand-in: conversions go through the program's converter object, the
// folding table is the glyph encoding's collation table, and the punctuation
// glyphs, link sign and print guillemets are the encoding's bytes for the
// characters the tokens stand for. The page word is the Persian one until the
// shell's language tables give the interface language's own.
class StandInShellServices final : public ShellServices {
 public:
  StandInShellServices();
  std::size_t Convert(const char* src, char* dst, std::size_t dst_size, foundation::ConverterCode code,
                      foundation::Language language) override;
  const std::uint8_t* CollateTable() override { return collate_; }
  const char* PageWord() override;
  foundation::Language PageWordLanguage() override { return foundation::Language::Persian; }
  std::uint8_t PunctuationGlyph(std::uint8_t token) override { return punctuation_[token]; }
  const char* FootnoteSign() override { return footnoteSign_; }
  std::uint8_t LinkSign() override { return linkSign_; }
  std::uint8_t PrintGuillemet(bool opening) override { return printGuillemets_[opening ? 0 : 1]; }

 private:
  std::uint8_t collate_[257];
  std::uint8_t punctuation_[256];
  char footnoteSign_[3];
  std::uint8_t linkSign_;
  std::uint8_t printGuillemets_[2];
};

// The services in use; never null (the stand-in until the shell installs its own).
ShellServices& Shell();
// Installs services owned by the caller; null restores the stand-in.
void SetShellServices(ShellServices* services);

// Converts text with the services in use, into room for four bytes a byte
// and some (a longer result is cut there). Text of unknown language is
// converted as Arabic.
std::string ConvertText(std::string_view text, foundation::ConverterCode code,
                        foundation::Language language = foundation::Language::Arabic);

}  // namespace data
