#pragma once
// The data-provider interface through which the query engine and the pages
// reach the library without knowing its files. It owns the pool of term ids.
#include <cstdint>

#include "foundation/kxbitset.h"

struct KxOccurrence;

class KxAppInfo {
 public:
  static constexpr std::int16_t kNoTerm = -1;

  explicit KxAppInfo(std::int32_t term_count);
  virtual ~KxAppInfo() = default;
  KxAppInfo(const KxAppInfo&) = delete;
  KxAppInfo& operator=(const KxAppInfo&) = delete;

  virtual bool NextTermHit(std::int16_t term, KxOccurrence* occurrence, int region) = 0;
  virtual std::int32_t NextTermMark(std::int16_t term, std::int32_t unit) = 0;
  virtual void SeekTermMark(std::int16_t term, std::int32_t unit) = 0;
  virtual bool OpenTermHook(std::int32_t word, std::int16_t term) = 0;
  virtual void CloseTermHook(std::int16_t term) = 0;
  virtual const char* GetCaption(std::int32_t unit, int ignored) = 0;
  virtual const char* GetAppPath(const char* name);
  virtual const char* GetDataFileName(int number);
  virtual const char* GetMarkedPrintText(std::int32_t unit, const KxBitSet* marks) = 0;
  virtual std::int32_t GetParagOffset(std::int32_t parag) = 0;
  virtual std::int32_t GetSameTextParag(std::int32_t parag) = 0;
  virtual std::int32_t GetParagCount() = 0;
  virtual const char* GetParagText(std::int32_t parag) = 0;
  virtual std::int32_t GetSearchPos() { return 0; }
  virtual std::int32_t ParagToUnit(std::int32_t parag) = 0;
  virtual std::int32_t GetUnitCount() = 0;
  virtual std::int32_t GetMarkSetSize() = 0;
  virtual const char* GetParagHitText(std::int32_t unit, const KxBitSet* marks) = 0;
  virtual bool SeekTermHit(std::int16_t term, std::int32_t unit);
  virtual void ResetSearchPos() {}

  std::int16_t OpenTerm(std::int32_t word);
  void CloseTerm(std::int16_t term);
  bool ReadTerm(std::int16_t term, KxOccurrence* occurrence, int region);
  std::int32_t FindTermHit(std::int16_t term, std::int32_t unit, int first);

 private:
  KxBitSet terms_;
};
