// A paragraph source: what a text view shows. It answers how many
// paragraphs there are and gives the marked-up text (kxfsm.h) of paragraph
// n, 0 to count - 1. Texts are byte ranges that may hold zero parameter
// bytes; each stays valid at least until the next call on the same source.
#pragma once

#include "foundation/kxfsm.h"
#include "foundation/language.h"

#include <cstdint>
#include <optional>
#include <string_view>

class KxSuperList;

class KxParagraph {
 public:
  KxParagraph() = default;
  virtual ~KxParagraph();
  KxParagraph(const KxParagraph&) = delete;
  KxParagraph& operator=(const KxParagraph&) = delete;

  // Appends a paragraph; a source that cannot add keeps what it has and
  // answers true.
  virtual bool AddParag(std::string_view text);
  virtual int32_t GetParagCount() = 0;
  virtual void RemoveAll();
  // The length of paragraph n in bytes, its terminating zero counted,
  // measured by reading its items (so a zero parameter byte does not end
  // it).
  virtual int32_t GetParagLength(int32_t n);
  // The list behind the source, when there is one.
  virtual KxSuperList* GetList();
  // The number under which paragraph n is known outside the source.
  virtual int32_t MapParagNo(int32_t n);
  virtual std::string_view GetParagText(int32_t n) = 0;
  // The language of paragraph n's text when the source knows it (a book's
  // paragraphs, a hit's): the glyphs that Persian and Arabic share read
  // back as its letters. None: the view's paragraph language decides.
  virtual std::optional<foundation::Language> GetParagLanguage(int32_t n);
  // Where paragraph n's own text begins in GetParagText(n): a source that
  // shows something of its own before it (the caption over a book's page)
  // answers where that ends, so that a copy holds the text only; else 0.
  virtual int32_t GetParagTextStart(int32_t n);

 protected:
  // A reader that subclasses may use for their own walks over a text.
  KxFSM& Reader() { return reader_; }

 private:
  KxFSM reader_;
};
