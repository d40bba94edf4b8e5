#include "platform/schermo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
std::optional<double> dpi_fisso;
std::optional<double> larghezza_fissa;
std::optional<double> altezza_fissa;
std::optional<QMargins> cornice_imposta;
std::optional<QMargins> cornice_vista[2];  // a window, a fixed dialog
std::optional<QMargins> cornice_finta;     // the stand-in window manager's frame

bool senza_cornici()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

QScreen* schermo_principale()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

// The primary screen's logical dots per inch, asked of the screen again only
// when the primary screen or its resolution changes: a scan converts units
// at every record.
struct DpiSchermo {
    QPointer<QGuiApplication> applicazione;  // whose primary screen it follows
    QPointer<QScreen> schermo;
    double dpi = 0;
};
DpiSchermo dpi_schermo;
}  // namespace

double Schermo::dpi()
{
    if (dpi_fisso)
        return *dpi_fisso;
    if (dpi_schermo.schermo && dpi_schermo.dpi > 0)
        return dpi_schermo.dpi;
    QScreen* s = schermo_principale();
    if (!s)
        return 96.0;
    auto* app = static_cast<QGuiApplication*>(QCoreApplication::instance());
    if (dpi_schermo.applicazione != app) {
        dpi_schermo.applicazione = app;
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [] { dpi_schermo.schermo = nullptr; });
    }
    if (dpi_schermo.schermo != s)
        QObject::connect(s, &QScreen::logicalDotsPerInchChanged, s, [] { dpi_schermo.dpi = 0; });
    dpi_schermo.schermo = s;
    dpi_schermo.dpi = s->logicalDotsPerInchX();
    return dpi_schermo.dpi > 0 ? dpi_schermo.dpi : 96.0;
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

QMargins Schermo::cornice(bool dialogo)
{
    if (cornice_imposta)
        return *cornice_imposta;
    if (senza_cornici() && !cornice_finta)
        return {};
    if (cornice_vista[dialogo])
        return *cornice_vista[dialogo];
    if (cornice_vista[!dialogo])
        return *cornice_vista[!dialogo];
    // Nothing reported yet: a title bar and thin borders, as the style sizes
    // them; the first framed window corrects it.
    int titolo = 24, bordo = 4;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        titolo = std::max(titolo, app->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        bordo = std::max(1, app->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    }
    return {bordo, titolo + bordo, bordo, bordo};
}

void Schermo::imposta_cornice(QMargins m)
{
    cornice_imposta = m;
}

bool Schermo::cornice_fissa()
{
    return cornice_imposta.has_value() || (senza_cornici() && !cornice_finta);
}

void Schermo::imposta_cornice_riferita(QMargins m)
{
    // A frame the stand-in reports is measured, not fixed.
    cornice_imposta.reset();
    cornice_finta = m;
}

std::optional<QMargins> Schermo::cornice_riferita()
{
    return cornice_finta;
}

void Schermo::registra_cornice(QMargins m, bool dialogo)
{
    cornice_vista[dialogo] = m;
}

void Schermo::ripristina()
{
    cornice_imposta.reset();
    cornice_finta.reset();
    cornice_vista[0].reset();
    cornice_vista[1].reset();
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
