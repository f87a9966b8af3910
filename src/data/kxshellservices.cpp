/*
 * Gives the program its shell services. Shell() returns the object registered with
 * SetShellServices or, while none is set, a default one built on first use. The registered object
 * is not owned here, so it must outlive its use; registering null brings the default back.
 */
#include "data/kxshellservices.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "convert/kxconvrt.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"

namespace tavl {
namespace {

StandInShellServices& StandIn() {
  static StandInShellServices services;
  return services;
}

ShellServices* g_services = nullptr;

}  // namespace

StandInShellServices::StandInShellServices() {
  const auto& table = glyph::CollationTable();
  for (std::size_t i = 0; i < table.size(); ++i) collate_[i] = table[i];
  collate_[256] = 0;
}

std::size_t StandInShellServices::Convert(const char* src, char* dst, std::size_t dst_size,
                                          ConvertCode code) {
  if (dst_size == 0) return 0;
  // The provider's calls pass (1, 0, 0); the plain caption's export of a
  // contents title passes (0, 0, 0).
  const int first = code == ConvertCode::kExport ? 0 : 1;
  std::string out;
  // A negative result drops whatever was converted, so the caller gets an empty text.
  if (KxConverter::Program().Convert(src, out, static_cast<int>(code), first, 0, 0) < 0) out.clear();
  // One byte is kept for the closing zero: 10 converted bytes with a dst_size of 8 give 7 bytes
  // and the zero, and 7 is returned.
  std::size_t n = std::min(out.size(), dst_size - 1);
  std::memcpy(dst, out.data(), n);
  dst[n] = 0;
  return n;
}

const char* StandInShellServices::PageWord() {
  static const std::string word = glyph::Utf8ToGlyphs("صفحه").glyphs;
  return word.c_str();
}

std::uint8_t StandInShellServices::PunctuationGlyph(std::uint8_t token) {
  switch (token) {
    case 179: return '.';
    case 180: return ':';
    case 181: return ';';
    case 182: return ',';
    case 183: return '?';
    case 184: return ')';
    case 185: return '(';
    case 186: return 0xAB;
    case 187: return 0xBB;
    case 189: return '-';
    case 190:
    case 191: return '"';
    case 197: return '*';
    case 209: return '=';
    default: return ' ';
  }
}

ShellServices& Shell() { return g_services ? *g_services : StandIn(); }

void SetShellServices(ShellServices* services) { g_services = services; }

}  // namespace tavl
