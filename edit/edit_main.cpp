// edit/edit_main.cpp - tactiko-edit, the full-screen editor of BASE files.
#include "edit/session.h"

int main(int argc, char** argv) { return runEditTool(argc, argv); }
