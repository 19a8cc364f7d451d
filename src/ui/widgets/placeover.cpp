/*
 * Centres a window's frame over the top-level window it was opened from, then keeps it inside that
 * screen's free area. A window larger than the room keeps its left and top edges visible.
 */
#include "widgets/placeover.h"

#include <QScreen>
#include <QWidget>

namespace qv {

void placeOver(QWidget *window, QWidget *openedFrom)
{
    if (!window || !openedFrom)
        return;
    const QRect over = openedFrom->window()->frameGeometry();
    QRect placed(QPoint(), window->frameGeometry().size());
    placed.moveCenter(over.center());
    if (const QScreen *screen = openedFrom->window()->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height())));
    }
    window->move(placed.topLeft());
}

} // namespace qv
