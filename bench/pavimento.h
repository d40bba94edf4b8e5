// First searches and their floor.
//
// A first search runs in a window just opened, whose grid has drawn none of
// the cells the search fills. Its floor is what showing every state of the
// same window's progress strip costs with plain Qt, measured right after the
// search in the same window: for every record of the scan, one repaint() of
// the columns where the done part's edge moved and of the text when the
// percentage's text changed (only when some drawn pixel changes), then one
// pass over the waiting events.
#pragma once

#include "common/formato.h"
#include "common/ricerca.h"
#include "platform/cadenza.h"
#include "platform/picturebox.h"
#include "platform/servizi.h"

#include <QFontMetrics>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegion>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace prima_ricerca {

inline double secondi_da(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Seconds the floor of a scan over records inizio..fine takes on strip b;
// ridipinture receives how many repaints it made.
inline double pavimento(PictureBox& b, Avanzamento modo, qint64 inizio, qint64 fine, long long& ridipinture)
{
    QWidget* w = b.widget();
    const QRect dentro = w->contentsRect();
    const QFontMetrics m(w->font());
    // Where the text lies, wide enough for its widest form.
    const int larghezza_testo = m.horizontalAdvance(QStringLiteral("100%")) + 2;
    const QRect testo_zona(dentro.left() + (dentro.width() - larghezza_testo) / 2, dentro.top(), larghezza_testo,
                           dentro.height());
    int colonna = 0;
    QString testo;
    const auto t0 = std::chrono::steady_clock::now();
    for (qint64 i = inizio; i <= fine; ++i) {
        if (const auto p = valore_avanzamento(modo, i, inizio, fine)) {
            const int c = static_cast<int>(std::lround(*p * dentro.width() / 100.0));
            const QString t = formato(*p, "###") + QLatin1Char('%');
            QRegion zona;
            if (c != colonna)
                zona += QRect(dentro.left() + std::min(c, colonna), dentro.top(), std::abs(c - colonna),
                              dentro.height());
            if (t != testo)
                zona += testo_zona;
            colonna = c;
            testo = t;
            if (!zona.isEmpty()) {
                w->repaint(zona);
                ++ridipinture;
            }
        }
        FaiEventi();
    }
    return secondi_da(t0);
}

// What one first search needs: a window just opened and set up for it
// (returns its button and strip), and the records the scan goes over.
struct Prova {
    std::function<std::pair<QPushButton*, PictureBox*>()> nuova_finestra;
    Avanzamento modo;
    qint64 inizio;
    qint64 fine;
};

// Each iteration opens a new window, times the click, then the floor in the
// same window. Reported: both in milliseconds and their ratio.
inline void misura(benchmark::State& state, const Prova& prova)
{
    double ricerca = 0, base = 0, schermo = 0;
    long long disegni = 0, disegni_base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [pulsante, barra] = prova.nuova_finestra();
        // Shown, painted and idle for a moment, as a window is before the
        // user clicks: on the screen too. A large window's first frame can
        // still be on its way to the display server after the idle (at
        // 3840 x 2160 under load, tens of ms); the click's first repaint
        // would wait for it, a wait no click on a window already on screen
        // has. How long that took is reported apart.
        QElapsedTimer attesa;
        attesa.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (attesa.elapsed() < 50);
        const auto ts = std::chrono::steady_clock::now();
        QGuiApplication::sync();
        schermo += secondi_da(ts);
        state.ResumeTiming();
        const long long prima = barra->rasterizzazioni();
        const auto t0 = std::chrono::steady_clock::now();
        pulsante->click();
        // Until its last changes are on the screen: the event loop the
        // click returns to waits for more events, and paints what was left.
        while (cadenza::in_sospeso())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        ricerca += secondi_da(t0);
        state.PauseTiming();
        disegni += barra->rasterizzazioni() - prima;
        base += pavimento(*barra, prova.modo, prova.inizio, prova.fine, disegni_base);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["ms"] = ricerca / n * 1e3;
    state.counters["ms_pavimento"] = base / n * 1e3;
    state.counters["rapporto"] = ricerca / base;
    state.counters["ms_schermo"] = schermo / n * 1e3;
    state.counters["record"] = double(prova.fine - prova.inizio + 1);
    // Strip changes shown: by the search, and by the floor.
    state.counters["disegni"] = double(disegni) / n;
    state.counters["disegni_pavimento"] = double(disegni_base) / n;
}

}  // namespace prima_ricerca
