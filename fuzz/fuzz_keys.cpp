// fuzz/fuzz_keys.cpp - terminal bytes in arbitrary reads through the key parser and both
// chord decoders.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/chord_decoder.h"
#include "platform/key_input.h"

namespace {

// Every cell has six dots at most, and no chord gives more cells than it had key presses.
void decode(ChordMode mode, const std::vector<KeyEvent>& keys) {
  ChordDecoder decoder(mode, 60);
  std::vector<ChordOutput> outs;
  long presses = 0;
  for (const KeyEvent& key : keys) {
    if (key.action == KeyAction::Press && chordBit(key) != 0) ++presses;
    decoder.feed(key, outs);
  }
  decoder.expire(1L << 40, outs);
  long cells = 0;
  for (const ChordOutput& out : outs) {
    if (!out.isCell) continue;
    if (out.dots < 0 || out.dots > 63) std::abort();
    ++cells;
  }
  if (cells > presses) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyParser parser;
  std::vector<KeyEvent> keys;
  long time = 0;
  for (std::size_t at = 0; at < size;) {
    const std::size_t chunk = 1 + data[at] % 7;  // reads of one to seven bytes
    const std::size_t take = chunk < size - at ? chunk : size - at;
    parser.feed(reinterpret_cast<const char*>(data + at), take, time);
    at += take;
    time += 7 * static_cast<long>(take);
    KeyEvent key;
    while (parser.next(key)) {
      if (key.kind == KeyKind::Text && key.text.empty()) std::abort();
      keys.push_back(key);
    }
  }
  parser.flushPending(keys);
  if (parser.hasPending()) std::abort();
  decode(ChordMode::Window, keys);
  decode(ChordMode::Release, keys);
  return 0;
}
