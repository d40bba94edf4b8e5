// The screen: its size in twips (1440 to the inch) and the logical resolution
// that turns twips into pixels. Both can be fixed by tests, so geometry does
// not depend on the machine the tests run on.
#pragma once

#include <QMargins>
#include <optional>

class Schermo {
public:
    // Screen width and height in twips (the primary screen unless fixed).
    static double larghezza();
    static double altezza();
    // Fixes the screen size in twips; ripristina() goes back to the real screen.
    static void imposta(double larghezza_twips, double altezza_twips);

    // Logical dots per inch used for every twips <-> pixels conversion
    // (default: the primary screen's logical DPI, 96 when there is no screen).
    static double dpi();
    static void imposta_dpi(double dpi);

    // The frame the window system draws around a top-level window (title
    // bar and borders), in pixels, for a window or a fixed dialog. Fixed by
    // tests; otherwise the frame last reported for one of our windows of the
    // kind (or of the other kind), or an estimate before any was. The
    // offscreen and minimal platforms draw no frame.
    static QMargins cornice(bool dialogo = false);
    static void imposta_cornice(QMargins margini);
    // True when the margins are fixed (by imposta_cornice) or the platform
    // draws no frame: then the windows take no measurement of their own.
    static bool cornice_fissa();
    // What the window system reported for a framed window: the estimate for
    // the windows created from now on.
    static void registra_cornice(QMargins margini, bool dialogo = false);
    // Tests: stands in for a window manager on a platform that draws no
    // frame. Windows are created with the estimate a framed platform starts
    // from, and every window shown reports these margins as its frame; a
    // frame fixed by imposta_cornice no longer holds.
    static void imposta_cornice_riferita(QMargins margini);
    // The frame the window system reports for a shown window: the stand-in's
    // when one is set, otherwise nullopt (ask the window).
    static std::optional<QMargins> cornice_riferita();

    // Drops every seam, and the frames reported so far.
    static void ripristina();

    // Conversions. pixel() rounds to the nearest whole pixel.
    static int pixel(double twips);
    static double twips(double pixel);
    static double twips_per_pixel() { return 1440.0 / dpi(); }
};
