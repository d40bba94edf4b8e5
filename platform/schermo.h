// The screen: its size in twips (1440 to the inch) and the logical resolution
// that turns twips into pixels. Both can be fixed by tests, so geometry does
// not depend on the machine the tests run on.
#pragma once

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

    // Drops both seams.
    static void ripristina();

    // Conversions. pixel() rounds to the nearest whole pixel.
    static int pixel(double twips);
    static double twips(double pixel);
    static double twips_per_pixel() { return 1440.0 / dpi(); }
};
