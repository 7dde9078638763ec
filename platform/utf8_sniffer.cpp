// platform/utf8_sniffer.cpp - telling a UTF-8 text from a Shift-JIS one by its bytes.
#include "platform/utf8_sniffer.h"

#include "platform/utf8_to_sjis.h"

namespace {

constexpr unsigned char Bom[] = {0xEF, 0xBB, 0xBF};

}  // namespace

// Bytes are taken one at a time into pending_, so a sequence may be cut between feeds.
bool Utf8Sniffer::takeByte(unsigned char c) {
  if (seen_ < sizeof Bom && c != Bom[seen_]) seen_ = sizeof Bom;  // no mark: stop comparing
  if (seen_ < sizeof Bom && ++seen_ == sizeof Bom) {
    bom_ = true;
    return false;
  }
  pending_[pendingSize_++] = c;
  const int length = utf8SequenceLength(pending_, pendingSize_);
  if (length == 0) {
    invalid_ = true;
    return false;
  }
  if (length > 0) {
    if (length >= 3) wide_ = true;
    pendingSize_ = 0;
  }
  return true;
}

bool Utf8Sniffer::feed(const char* data, std::size_t size) {
  if (bom_ || invalid_) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::size_t i = 0;
  // The mark and a sequence cut by the last feed are taken a byte at a time.
  while (i < size && (seen_ < sizeof Bom || pendingSize_ > 0)) {
    if (!takeByte(bytes[i++])) return false;
  }
  while (i < size) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const int length = utf8SequenceLength(bytes + i, size - i);
    if (length < 0) break;  // cut by the end of this feed
    if (length == 0) {
      invalid_ = true;
      return false;
    }
    if (length >= 3) wide_ = true;
    i += static_cast<std::size_t>(length);
  }
  for (; i < size; ++i) {
    if (!takeByte(bytes[i])) return false;
  }
  return true;
}

bool Utf8Sniffer::isUtf8() const { return bom_ || (!invalid_ && wide_ && pendingSize_ == 0); }
