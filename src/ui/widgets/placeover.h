#pragma once

class QWidget;

namespace qv {

// Puts a window that opens on its own (not a dialog Qt centres itself) over the middle of the
// window it was opened from, inside the screen, rather than at the screen's corner.
void placeOver(QWidget *window, QWidget *openedFrom);

} // namespace qv
