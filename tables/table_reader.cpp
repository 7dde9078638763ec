// tables/table_reader.cpp - PLACEHOLDER until the table parser lands.
#include "tables/table_reader.h"

void loadTables() {}
void loadCellTable() {}
void loadHan2Num() {}
void loadZen2Num() {}
void loadZen2Zen() {}
