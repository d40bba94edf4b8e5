#include "platform/schermo.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <optional>

namespace {
std::optional<double> dpi_fisso;
std::optional<double> larghezza_fissa;
std::optional<double> altezza_fissa;

QScreen* schermo_principale()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}
}  // namespace

double Schermo::dpi()
{
    if (dpi_fisso)
        return *dpi_fisso;
    if (QScreen* s = schermo_principale()) {
        const double d = s->logicalDotsPerInchX();
        if (d > 0)
            return d;
    }
    return 96.0;
}

void Schermo::imposta_dpi(double d)
{
    if (d > 0)
        dpi_fisso = d;
}

double Schermo::larghezza()
{
    if (larghezza_fissa)
        return *larghezza_fissa;
    if (QScreen* s = schermo_principale())
        return twips(s->geometry().width());
    return 0;
}

double Schermo::altezza()
{
    if (altezza_fissa)
        return *altezza_fissa;
    if (QScreen* s = schermo_principale())
        return twips(s->geometry().height());
    return 0;
}

void Schermo::imposta(double l, double a)
{
    larghezza_fissa = l;
    altezza_fissa = a;
}

void Schermo::ripristina()
{
    dpi_fisso.reset();
    larghezza_fissa.reset();
    altezza_fissa.reset();
}

int Schermo::pixel(double tw)
{
    return static_cast<int>(std::lround(tw * dpi() / 1440.0));
}

double Schermo::twips(double px)
{
    return px * 1440.0 / dpi();
}
