// Shared set-up of the toolkit tests: a fixed resolution and screen, the end
// of the program recorded instead of leaving the event loop, and every form
// and seam dropped after each test.
#pragma once

#include "platform/cadenza.h"
#include "platform/form.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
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

// Passes over the events until what the program asked to show is on the
// screen: repaints held back for the end of a frame go out when the loop
// would wait for more events.
inline void assesta()
{
    while (cadenza::in_sospeso())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FaiEventi();
    FaiEventi();
}

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A rectangle of logical pixels as the device pixels it covers.
inline QRect in_pixel(const QRect& r, qreal dpr)
{
    return QRect((QPointF(r.topLeft()) * dpr).toPoint(), (QSizeF(r.size()) * dpr).toSize());
}

// A top-level window's pixels as they are on the screen, in device pixels.
// The offscreen platform's screen is the window's backing store, and its
// grab (Qt 6.4) crops to the window's logical size while it copies device
// pixels; so there the store is read, everywhere else the screen.
inline QImage finestra_sullo_schermo(QWidget* tutta)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QBackingStore* bs = tutta->backingStore();
        if (!bs)
            return QImage();
        bs->beginPaint(QRegion());
        QPaintDevice* d = bs->paintDevice();
        QImage copia;
        if (d && d->devType() == QInternal::Image)
            copia = static_cast<QImage*>(d)->convertToFormat(QImage::Format_RGB32);
        bs->endPaint();
        return copia;
    }
    QWindow* finestra = tutta->windowHandle();
    return finestra->screen()->grabWindow(finestra->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A part of a window (logical pixels of the window) as it is on the screen,
// in device pixels.
inline QImage sullo_schermo(QWidget* tutta, const QRect& zona)
{
    const QImage img = finestra_sullo_schermo(tutta);
    return img.isNull() ? img : img.copy(in_pixel(zona, tutta->devicePixelRatioF()));
}

// The window's pixels over a widget, as they are on the screen, in device
// pixels.
inline QImage sullo_schermo(QWidget* w)
{
    return sullo_schermo(w->window(), QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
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
        cadenza::imposta_quadro(std::nullopt);
    }
    int fini = 0;  // how many times the program was told to end
};
