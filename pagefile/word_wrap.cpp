// pagefile/word_wrap.cpp - the wrap of a full line at its last blank.
#include "pagefile/word_wrap.h"

WrapDecision decideWrap(const char* cells, int count, char code) {
  WrapDecision decision;
  if (code == BlankCell) {
    decision.dropCell = true;
    return decision;
  }
  int lastBlank = count - 1;
  while (lastBlank >= 0 && cells[lastBlank] != BlankCell) --lastBlank;
  if (lastBlank >= 0) decision.carried = count - 1 - lastBlank;
  return decision;
}
