/*
 * Passes reads and seeks to the KxFileManager with this cursor's index and position_, which the
 * manager advances. The manager is not owned and must outlive the cursor. An invalid cursor reads
 * 0 bytes and answers 1 to a seek.
 */
#include "foundation/kxvstream.h"

#include "foundation/kxfilemanager.h"

KxVStream::KxVStream(KxFileManager* manager, int index) : manager_(manager), index_(index) {
  valid_ = manager && !manager->Failed() && index >= 0 && (index & 0x8000) == 0 && index < manager->GetCount();
}

KxVStream::~KxVStream() = default;

uint32_t KxVStream::GetLength() const { return valid_ ? manager_->GetLength(index_) : 0; }

size_t KxVStream::Read(void* buffer, size_t count) {
  return valid_ ? manager_->Read(index_, buffer, count, position_) : 0;
}

int KxVStream::Seek(int64_t offset, int origin) {
  return valid_ ? manager_->Seek(index_, offset, origin, position_) : 1;
}
