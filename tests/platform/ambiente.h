// Shared set-up of the toolkit tests: a fixed resolution and screen, the end
// of the program recorded instead of leaving the event loop, and every form
// and seam dropped after each test.
#pragma once

#include "platform/form.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The window's pixels over a widget, as they are on the screen.
inline QImage sullo_schermo(QWidget* w)
{
    QWindow* finestra = w->window()->windowHandle();
    const QPoint angolo = w->mapTo(w->window(), QPoint(0, 0));
    return finestra->screen()
        ->grabWindow(finestra->winId(), angolo.x(), angolo.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel between two images of the
// same size (-1 when the sizes differ).
inline int differenza_massima(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            d = std::max({d, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
        }
    return d;
}

class Ambiente : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schermo::imposta_dpi(96);
        Schermo::imposta(19200, 14400);
        Programma::imposta_fine([this] { ++fini; });
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
    }
    int fini = 0;  // how many times the program was told to end
};
