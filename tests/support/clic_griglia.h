#pragma once
// Double click on a grid row, as the user does it (the click comes first).
#include "platform/flexgrid.h"

#include <QTableView>

#include <QTest>
#include <gtest/gtest.h>

inline void doppio_clic(MSFlexGrid& g, int r, int c = 2)
{
    const QRect q = g.rettangolo_cella(r, c);
    ASSERT_TRUE(q.isValid());
    // What a widget receives: press, release, double click, release.
    QWidget* v = g.vista()->viewport();
    QTest::mouseClick(v, Qt::LeftButton, {}, q.center());
    QTest::mouseDClick(v, Qt::LeftButton, {}, q.center());
    QTest::mouseRelease(v, Qt::LeftButton, {}, q.center());
}
