// platform/utf8_sniffer.h - telling a UTF-8 text from a Shift-JIS one by its bytes.
//
// A text is UTF-8 when it begins with the byte-order mark, or when it is valid UTF-8
// throughout and holds at least one character of three bytes or more. Two-byte sequences
// alone decide nothing: a Shift-JIS text of half-width katakana can be valid UTF-8.
#pragma once

#include <cstddef>

class Utf8Sniffer {
 public:
  // Takes the next bytes of the text; false once more bytes cannot change the answer.
  bool feed(const char* data, std::size_t size);
  // The answer, once the last bytes have been fed.
  bool isUtf8() const;
  bool startsWithBom() const { return bom_; }

 private:
  bool takeByte(unsigned char c);

  unsigned char pending_[4] = {};  // a sequence begun but not yet complete
  std::size_t pendingSize_ = 0;
  std::size_t seen_ = 0;           // bytes fed so far, up to 3 (for the mark)
  bool bom_ = false;
  bool invalid_ = false;
  bool wide_ = false;              // a character of three or more bytes was seen
};
