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
