/*
 * Supplies the neutral answers a paragraph source inherits when it overrides only the count and
 * the text.
 */
#include "foundation/kxparagraph.h"

KxParagraph::~KxParagraph() = default;

bool KxParagraph::AddParag(std::string_view) { return true; }

void KxParagraph::RemoveAll() {}

// Measures whatever the subclass's GetParagText returns, so the two stay in step.
int32_t KxParagraph::GetParagLength(int32_t n) { return static_cast<int32_t>(KxFSM::MeasureText(GetParagText(n))); }

KxSuperList* KxParagraph::GetList() { return nullptr; }

int32_t KxParagraph::MapParagNo(int32_t n) { return n; }

std::optional<foundation::Language> KxParagraph::GetParagLanguage(int32_t) { return std::nullopt; }

int32_t KxParagraph::GetParagTextStart(int32_t) { return 0; }
