// Plotvane Test: the main window's chart settings, output, sample-chart and about-box commands.
#include "frmmdi.h"

void frmMDI::connectChartCommands() { }
