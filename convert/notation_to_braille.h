// convert/notation_to_braille.h - "/N" and "/B": a notation text file into a BASE file.
#pragma once

// Converts state.textFileName into state.brailleFileName as state.runMode says; ends the
// program through exitWithError on a failure. Leaves both files closed and the page
// count in state.page.
void convertNotationFile();
