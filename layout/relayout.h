// layout/relayout.h - a BASE file laid out again at another layout.
#pragma once

#include "layout/flow.h"

enum class PageLines { AsInput, On, Off };

struct RelayoutOptions {
  const char* inPath = "";                 // the BASE file read, never changed
  const char* outPath = "";                // the BASE file written
  int layoutCode = 0;                      // cells * 100 + lines of the new file
  PageLines pageLines = PageLines::AsInput;
  bool numbers = false;                    // page lines carry the page number
  bool noNumbers = false;                  // plain page lines, even where the input's were numbered
};

// Reads the BASE file at inPath and writes its text lines at the new layout to outPath:
// old page lines left out (when line 0 of every page is one), pages that ended early with
// filler lines ending early again, long lines wrapped at their last blank, new page lines
// when asked or when the input had them (numbered when asked, or when every one of the
// input's was), and a header with the true page count. The
// output is refused when it is the input. Returns 0, or 1 after a message.
int relayoutBase(const RelayoutOptions& options);
