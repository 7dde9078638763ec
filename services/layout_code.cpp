// services/layout_code.cpp - four digits, two for the cells and two for the lines.
#include "services/layout_code.h"

#include "pagefile/base_format.h"

int parseLayoutCode(const char* text) {
  int code = 0;
  for (int i = 0; i < 4; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    code = code * 10 + (text[i] - '0');
  }
  if (text[4] != '\0' || layoutCells(code) < MinLayoutPart || layoutLines(code) < MinLayoutPart) return 0;
  return code;
}

int clampLayoutPart(long value) {
  return static_cast<int>(value < MinLayoutPart ? MinLayoutPart : value > MaxLayoutPart ? MaxLayoutPart : value);
}
