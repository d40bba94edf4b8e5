#include "common/sessagesimale.h"

#include "common/formato.h"

#include <cmath>

namespace {
double intero(double x) { return std::trunc(x); }
double segno(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Degrees plus arcminutes / 100 from decimal degrees, no rounding.
double in_punti(double d)
{
    const double a = std::fabs(d);
    return segno(d) * (std::floor(a) + 60 * (a - std::floor(a)) / 100);
}

QString come_testo(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.canConvert<double>() && v.isValid())
        return testo_numero(v.toDouble());
    return QString();
}

QString senza_lettera(QString s, QChar lettera)
{
    s.remove(lettera.toLower());
    s.remove(lettera.toUpper());
    return s;
}
} // namespace

double parte_frazionaria(double x) { return x - intero(x); }

std::optional<QString> calcolo_sessagesimale(std::optional<double> unita1, double minuti1,
                                             double secondi1, double centesimi1, double unita2,
                                             double minuti2, double secondi2, double centesimi2,
                                             const QString& operatore)
{
    if (!unita1)
        return std::nullopt;
    const double k1 = *unita1 < 0 ? -1 : 1;
    const double k2 = unita2 < 0 ? -1 : 1;
    const double t1 = 3600 * *unita1 + k1 * (60 * minuti1 + secondi1 + centesimi1 / 100);
    const double t2 = 3600 * unita2 + k2 * (60 * minuti2 + secondi2 + centesimi2 / 100);
    double r = 0;
    if (operatore == QLatin1String("+"))
        r = t1 + t2;
    else if (operatore == QLatin1String("-"))
        r = t1 - t2;
    else if (operatore == QLatin1String("*"))
        r = t1 * t2 / 3600;
    else if (operatore == QLatin1String("/")) {
        if (t2 == 0)
            return QStringLiteral("ERRORE DIVISIONE PER ZERO");
        r = 3600 * (t1 / t2);
    }
    if (!std::isfinite(r))
        return std::nullopt;
    const QChar segno_testo = r < 0 ? u'-' : u'+';
    r = std::fabs(r);
    const double u = intero(r / 3600);
    const double m = intero((r - 3600 * u) / 60);
    const double s = r - 3600 * u - 60 * m;
    // Hundredths first, then whole seconds, halves upward: 59.6 s gives 60,
    // which is written as it is, with nothing carried into the minutes.
    const double centesimi = arrotonda(s * 100);
    const double secondi = std::floor((centesimi + 50) / 100);
    return segno_testo + formato(u, "000") + formato(m, "00") + formato(secondi, "00");
}

std::optional<double> tempo_in_gradi(QVariant& tempo)
{
    QString testo = come_testo(tempo);
    if (testo.toUpper().contains(u'T')) {
        testo = senza_lettera(testo, u'T');
        tempo = testo;
    }
    testo.replace(u'.', u',');
    const std::optional<double> x = numero_virgola(testo);
    if (!x)
        return std::nullopt;
    tempo = *x;
    const double minuti = 100 * (*x - intero(*x)) + 60 * intero(*x);
    return in_punti(minuti * 0.25);
}

std::optional<double> gradi_in_tempo(QVariant& angolo)
{
    QString testo = come_testo(angolo);
    testo.remove(u'g');
    angolo = testo;
    testo.remove(u'G');
    angolo = testo;
    testo.replace(u'.', u',');
    angolo = testo;
    const std::optional<double> x = numero_virgola(testo);
    if (!x)
        return std::nullopt;
    const double f = parte_frazionaria(*x);
    const double h = (60 * intero(*x) + 100 * f) / 900;
    const double ore = intero(h);
    const double mm = 60 * parte_frazionaria(h);
    const double minuti = intero(mm);
    const double secondi = intero(60 * parte_frazionaria(mm) + segno(h) * 0.1);
    return ore + minuti / 100 + secondi / 10000;
}

std::optional<double> decimali_in_sessagesimali(QVariant& gradi)
{
    QString testo = come_testo(gradi);
    if (testo.toUpper().contains(u'C')) {
        testo = senza_lettera(testo, u'C');
        gradi = testo;
    }
    const std::optional<double> x = numero_virgola(testo);
    if (!x)
        return std::nullopt;
    return in_punti(*x);
}
