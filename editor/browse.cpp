// editor/browse.cpp - PLACEHOLDER until browse mode lands: a browse line does nothing.
#include "editor/browse.h"

void browsePageCommand() {}
void skipPages(std::int16_t) {}
void showPage(std::int16_t) {}
