// tables/table_reader.h - the one reader of table lines, and parsing each table once.
#pragma once

#include "frame/run_state.h"

class TextStream;
struct CellTable;
struct KeyTable;

// Reads one table line piece of at most 511 bytes into line (CR dropped, 0x1A ends the
// file) and cuts it at its line end. False at the end of the file.
bool readTableLine(TextStream& file, char (&line)[TableLineSize]);

// Parse the open table streams of state into their in-memory forms, from the top.
void loadCellTable();   // state.cellTableFile -> state.cellTable
void loadHan2Num();     // state.han2numFile   -> state.han2num ("=" searched from the second byte)
void loadZen2Num();     // state.zen2numFile   -> state.zen2num ("=" searched by whole characters)
void loadZen2Zen();     // state.zen2zenFile   -> state.zen2zen
// Different for every parse of the cell table, for what is worked out from a parse.
unsigned long cellTableGeneration();
// All four, as start-up does after opening the files.
void loadTables();

// The parsed form of a table as its stream stands now: parsed again first when the stream
// was opened anew or closed since the last parse (a closed stream is an empty table).
const CellTable& currentCellTable();
const KeyTable& currentHan2Num();
const KeyTable& currentZen2Num();
const KeyTable& currentZen2Zen();
