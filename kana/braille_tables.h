// kana/braille_tables.h - the shipped tables, for counting cells and for "/N".
#pragma once

#include <string>
#include <string_view>

#include "kana/notation_writer.h"

// Opens CONFIG.DAT, TENJI.DAT, HAN2NUM.DAT, ZEN2NUM.DAT and ZEN2ZEN.DAT in the data
// directory (beside the program, or TACTIKO_DIR) into state, as tactiko does at its
// start; false with the path that failed in error.
bool openBrailleTables(std::string& error);

// The cells the tables give a unit of braille kana (UTF-8), and how many of them are the
// blanks its final punctuation brings.
CellCount countCells(const std::string& unit);
// The same, always worked out through the tables.
CellCount countCellsOnce(const std::string& unit);
// The unit with its final punctuation written as dot numbers, without those blanks.
std::string lineEndForm(const std::string& unit);
// The cell codes the tables give a unit, without the blanks its final punctuation brings.
std::string cellCodes(const std::string& unit);
// The cell codes the tables give Notation text (UTF-8), every blank kept.
std::string textCells(const std::string& text);
// Whether the tables write the character (UTF-8) as cells: false for one they drop and
// for one Shift-JIS lacks. Asked once a character; the tables must be open.
bool tablesWrite(std::string_view character);
