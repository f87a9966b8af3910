#pragma once
// Export of glyph text into Zarnegar (code 55): language-marked text, and
// the Zarnegar document (header, one record per line, trailer).

#include <functional>
#include <string>
#include <string_view>

#include "convert/convcall.h"

namespace conv {

// Language-marked text: letters unshaped, Latin runs as "/Lat/" run "/Far/".
int ConvExpZarChar55(ConvCall& call);
// The text bytes of a document record for one position: letters in the
// form their neighbours give them, Latin runs in the Latin font.
int ConvExpZarDocLine(const ConvSite& site, std::string& out, SharedState& shared);

enum class ZarExportMode { Text, Document };
// The whole file: "/Far/" and the text, or a document. `progress` (when
// set) is called once per 1000 bytes of input.
void ConvExpZarFile(std::string_view input, std::string& output, ZarExportMode mode, SharedState& shared,
                    const std::function<void()>& progress = {});

// The 5,962 bytes every written document begins with.
const std::string& ZarDocumentHeader();

}  // namespace conv
