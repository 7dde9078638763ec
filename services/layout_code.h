// services/layout_code.h - a layout given on a tool's command line as CCLL.
#pragma once

// Smallest cells per line and lines per page a tool lays a file out at: fewer leave the
// editor no room to work.
constexpr int MinLayoutPart = 2;

// "CCLL": exactly four digits, cells per line CC and lines per page LL, each at least 02.
// Returns the layout code (3222 for 32 cells, 22 lines), or 0 when text is none.
int parseLayoutCode(const char* text);

// A measured size (a longest line, a largest page) brought into MinLayoutPart..MaxLayoutPart.
int clampLayoutPart(long value);
