// app/settings.cpp - the console message of a CONFIG.DAT value out of range.
#include "app/settings.h"

#include "app/messages.h"
#include "platform/console.h"

void reportConfigOutOfRange(const char* key, const char* value, int lowest, int highest) {
  consoleFormat(MsgConfigOutOfRange, key, value, lowest, highest);
}
