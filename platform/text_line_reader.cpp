// platform/text_line_reader.cpp - the lines of a text file as Shift-JIS, whichever it holds.
#include "platform/text_line_reader.h"

#include <cstdlib>
#include <cstring>

#include "platform/utf8_sniffer.h"
#include "platform/text_stream.h"
#include "platform/utf8_to_sjis.h"

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr long ScanChunk = 1 << 16;

}  // namespace

TextEncodingChoice textEncodingFromEnvironment() {
  const char* choice = std::getenv("TACTIKO_TEXT");
  if (choice != nullptr && std::strcmp(choice, "utf8") == 0) return TextEncodingChoice::Utf8;
  if (choice != nullptr && std::strcmp(choice, "sjis") == 0) return TextEncodingChoice::ShiftJis;
  return TextEncodingChoice::Detect;
}

// Reads stored bytes up to the 0x1A that ends a text file; CR bytes are ASCII and harmless.
bool TextLineReader::detectUtf8() {
  Utf8Sniffer sniffer;
  char chunk[ScanChunk];
  for (long offset = 0;; offset += ScanChunk) {
    const long got = stream_.readStoredBytes(offset, chunk, ScanChunk);
    if (got <= 0) break;
    const void* end = std::memchr(chunk, DosEndOfFile, static_cast<std::size_t>(got));
    const long size = end != nullptr ? static_cast<const char*>(end) - chunk : got;
    if (!sniffer.feed(chunk, static_cast<std::size_t>(size)) || end != nullptr || got < ScanChunk) break;
  }
  return sniffer.isUtf8();
}

void TextLineReader::start(TextEncodingChoice choice) {
  utf8_ = choice == TextEncodingChoice::Utf8 || (choice == TextEncodingChoice::Detect && detectUtf8());
  rewind();
}

void TextLineReader::rewind() {
  stream_.seek(0);
  atStart_ = true;
  rawEnded_ = false;
  pending_.clear();
  pendingPos_ = 0;
  carry_.clear();
  loss_ = TextLineLoss{};
}

void TextLineLoss::addCharacter(char32_t c) {
  ++unconvertible;
  for (std::size_t i = 0; i < exampleCount; ++i) {
    if (examples[i] == c) return;
  }
  if (exampleCount < Examples) examples[exampleCount++] = c;
}

void TextLineLoss::add(const TextLineLoss& more) {
  invalid += more.invalid;
  const long unshown = more.unconvertible - static_cast<long>(more.exampleCount);
  for (std::size_t i = 0; i < more.exampleCount; ++i) addCharacter(more.examples[i]);
  unconvertible += unshown;  // repeats of the examples, counted but not listed again
}

void TextLineReader::note(const Utf8Conversion& result) {
  loss_.invalid += static_cast<long>(result.invalidCount);
  for (char32_t c : result.dropped) loss_.addCharacter(c);
}

// One raw piece (up to its line end) converted onto pending_; a sequence cut at the end
// of a piece waits in carry_ for the next one.
void TextLineReader::pullRawPiece() {
  char raw[RawPieceSize];
  const int got = stream_.readLine(raw, RawPieceSize);
  if (got <= 0) rawEnded_ = true;
  std::string piece;
  piece.swap(carry_);
  piece.append(raw, got > 0 ? static_cast<std::size_t>(got) : 0);
  // A first piece ends at a line end or after 4095 bytes, so it holds the whole mark.
  if (atStart_ && piece.compare(0, 3, Bom) == 0) piece.erase(0, 3);
  atStart_ = false;
  const bool final = rawEnded_ || (!piece.empty() && piece.back() == '\n');
  if (pendingPos_ > 0) {
    pending_.erase(0, pendingPos_);
    pendingPos_ = 0;
  }
  const Utf8Conversion result = appendUtf8AsCp932(piece.data(), piece.size(), final, pending_);
  note(result);
  carry_.assign(piece, piece.size() - result.keptBack, result.keptBack);
}

int TextLineReader::readLine(char* buf, int limit) {
  if (!utf8_) return stream_.readLine(buf, limit);
  buf[0] = '\0';
  if (limit < 2) return 0;
  const std::size_t room = static_cast<std::size_t>(limit - 1);
  for (;;) {
    const std::size_t available = pending_.size() - pendingPos_;
    const bool lineEnd = pending_.find('\n', pendingPos_) != std::string::npos;
    if (lineEnd || available >= room || rawEnded_) break;
    pullRawPiece();
  }
  const std::size_t end = pending_.find('\n', pendingPos_);
  std::size_t size = pending_.size() - pendingPos_;
  if (end != std::string::npos) size = end + 1 - pendingPos_;
  if (size > room) size = room;
  std::memcpy(buf, pending_.data() + pendingPos_, size);
  buf[size] = '\0';
  pendingPos_ += size;
  return static_cast<int>(size);
}

TextLineLoss TextLineReader::takeLoss() {
  const TextLineLoss taken = loss_;
  loss_ = TextLineLoss{};
  return taken;
}
