#!/usr/bin/env python3
# A BASE book for the benchmarks: PAGES pages of 32 cells and 22 lines, every page full:
# a page line, then 21 lines of 32 cells cycling through the 64 code characters.
# Usage: bench/make_book.py PATH PAGES
import sys

codes = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)="
path, pages = sys.argv[1], int(sys.argv[2])
cells, lines = 32, 22
out = [" " * 504 + "%04d%02d%02d\r\n" % (pages, cells, lines)]
n = 0
for page in range(pages):
    out.append(" " * 27 + "#\r\n")
    for line in range(lines - 1):
        out.append("".join(codes[(n + i * 7) % 64] for i in range(cells)) + "\r\n")
        n += 1
open(path, "w", newline="").write("".join(out))
