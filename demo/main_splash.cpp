// Plotvane Test: the steps of the start that belong to the splash window and to the sample
// charts: the splash window before the main window, and what the headless screenshot shows.
#include "main.h"

void Main::showSplash() { }

void Main::screenshotSteps() { }
