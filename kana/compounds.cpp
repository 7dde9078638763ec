// kana/compounds.cpp - where a compound noun is divided.
#include "kana/compounds.h"

namespace {

constexpr std::size_t ShortMorae = 2;

bool isShort(const CompoundElement& e) { return !e.keep && !e.counts && e.morae <= ShortMorae; }

}  // namespace

std::vector<bool> compoundBlanks(const std::vector<CompoundElement>& elements) {
  if (elements.size() < 2) return {};
  std::vector<bool> blanks(elements.size() - 1, true);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const CompoundElement& e = elements[i];
    if (i > 0 && e.voiced) blanks[i - 1] = false;
    if (!isShort(e)) continue;
    if (i == 0) {
      if (!elements[1].keep) blanks[0] = false;
    } else if (!elements[i - 1].keep || i + 1 == elements.size()) {
      blanks[i - 1] = false;
    } else {
      blanks[i] = false;
    }
  }
  return blanks;
}
