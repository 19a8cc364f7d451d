#pragma once

#include <QStringList>

class QPagedPaintDevice;

namespace qv {

// Prints the lines of a till receipt as plain text in "黑体" 9 pt, one under the other from the
// top left of the paper, onto as many pages as they take. The number of pages.
int renderTillReceipt(QPagedPaintDevice &device, const QStringList &lines);

} // namespace qv
