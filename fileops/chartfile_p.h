// Plotvane chart files: writing a chart to any device (library-internal).
#pragma once

class QIODevice;

namespace Vanechart {

class pvnRsrcCol;
class pvnCategoryCol;

namespace FileOps {

// Writes the chart in the current layout to the device, as SaveFile writes it to a file, and
// throws Error on any failure (a text the file cannot hold, a device that refuses the bytes).
// Neither the busy pointer nor Dirty is touched.
void writeChart(QIODevice &device, pvnRsrcCol &resources, pvnCategoryCol &categories);

} // namespace FileOps
} // namespace Vanechart
