#pragma once
// A grid driven as the user drives it: clicks on a row's cell, and a count of
// the Click events the grid raises.
#include "platform/flexgrid.h"


#include <QTest>
#include <memory>
#include <gtest/gtest.h>

// A click on cell (r, c), which the view must show.
inline void clic_riga(MSFlexGrid& g, int r, int c = 2)
{
    const QRect q = g.rettangolo_cella(r, c);
    ASSERT_TRUE(q.isValid());
    QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
}

// Double click on a grid row, as the user does it (the click comes first).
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

// From its creation on, counts the grid's Click events; each still reaches
// the window's handler. The count lives as long as the handler that keeps it.
class ContaClic {
public:
    explicit ContaClic(MSFlexGrid& g)
    {
        g.onClick = [conta = conta_, gestore = g.onClick](int i) {
            ++*conta;
            gestore(i);
        };
    }
    int conta() const { return *conta_; }

private:
    std::shared_ptr<int> conta_ = std::make_shared<int>(0);
};
