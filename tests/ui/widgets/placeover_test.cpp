#include "widgets/placeover.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;

// A window opening on its own lands over the middle of the window it came from, and stays on
// the screen when that window sits near an edge.
TEST(PlaceOver, TheMiddleOfTheWindowItCameFromWithinTheScreen)
{
    QWidget main;
    main.setGeometry(100, 80, 600, 400);
    main.show();
    QWidget child(&main);
    QWidget list;
    list.resize(300, 200);
    placeOver(&list, &child);
    EXPECT_EQ(list.frameGeometry().center(), main.frameGeometry().center());

    const QRect screen = main.screen()->availableGeometry();
    main.move(screen.right() - 100, screen.bottom() - 100);
    placeOver(&list, &main);
    EXPECT_TRUE(screen.contains(QRect(list.pos(), list.frameGeometry().size())));
}
