// app/settings.h - what tactiko says of a CONFIG.DAT value it does not take.
#pragma once

// Prints, on the console, that key's value lies outside lowest..highest and stays as it was.
void reportConfigOutOfRange(const char* key, const char* value, int lowest, int highest);
