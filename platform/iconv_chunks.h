// platform/iconv_chunks.h - one iconv call sequence over a whole input, output in chunks.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

// Converts from in as far as iconv can, appending the output to out one chunk at a time,
// and moves in and inLeft past what was converted. Returns 0 when the input was used up,
// else the errno iconv stopped with (EILSEQ at a byte it cannot convert, EINVAL at a
// sequence cut at the end); the descriptor's shift state is then the caller's to reset.
int appendIconv(iconv_t cd, char*& in, std::size_t& inLeft, std::string& out);
