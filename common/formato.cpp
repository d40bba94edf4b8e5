#include "common/formato.h"

#include <cmath>
#include <cstdio>

double arrotonda(double valore)
{
    const double a = std::fabs(valore);
    const double r = std::floor(a + 0.5 + 1e-12 * std::max(1.0, a));
    return valore < 0 ? -r : r;
}

QString formato(double valore, std::string_view pattern)
{
    int interi_min = 0;
    int decimali = 0;
    bool dopo = false;
    for (char c : pattern) {
        if (c == '.' || c == ',')
            dopo = true;
        else if (c == '0' && !dopo)
            ++interi_min;
        else if ((c == '0' || c == '#') && dopo)
            ++decimali;
    }
    if (!std::isfinite(valore))
        return QString();
    const double scala = std::pow(10.0, decimali);
    const double assoluto = arrotonda(std::fabs(valore) * scala);
    // Whole and fractional digits of the rounded magnitude.
    char cifre[64];
    std::snprintf(cifre, sizeof cifre, "%.0f", assoluto);
    QString tutte = QString::fromLatin1(cifre);
    if (tutte.size() < decimali + 1)
        tutte = QString(decimali + 1 - tutte.size(), u'0') + tutte;
    QString intero = tutte.left(tutte.size() - decimali);
    const QString frazione = tutte.right(decimali);
    while (intero.size() > 1 && intero.startsWith(u'0'))
        intero.remove(0, 1);
    if (intero == QLatin1String("0"))
        intero.clear();
    if (intero.size() < interi_min)
        intero = QString(interi_min - intero.size(), u'0') + intero;
    QString r = intero;
    if (decimali > 0)
        r += QLatin1Char(',') + frazione;
    const bool negativo = valore < 0 && assoluto != 0;
    return negativo ? QLatin1Char('-') + r : r;
}

std::optional<double> numero_virgola(const QString& testo)
{
    qsizetype i = 0, n = testo.size();
    while (i < n && testo[i] == u' ')
        ++i;
    while (n > i && testo[n - 1] == u' ')
        --n;
    if (i == n)
        return std::nullopt;
    bool negativo = false;
    if (testo[i] == u'+' || testo[i] == u'-') {
        negativo = testo[i] == u'-';
        ++i;
    }
    QByteArray ascii;
    bool virgola = false;
    int cifre = 0;
    for (; i < n; ++i) {
        const QChar c = testo[i];
        if (c >= u'0' && c <= u'9') {
            ascii.append(static_cast<char>(c.unicode()));
            ++cifre;
        } else if (c == u',' && !virgola) {
            virgola = true;
            ascii.append('.');
        } else {
            return std::nullopt;
        }
    }
    if (cifre == 0)
        return std::nullopt;
    const double v = std::strtod(ascii.constData(), nullptr);
    return negativo ? -v : v;
}

QString testo_numero(double valore)
{
    if (valore == 0)
        return QStringLiteral("0");
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", valore);
    QString s = QString::fromLatin1(b);
    if (s.contains(u'e') || s.contains(u'E')) {
        std::snprintf(b, sizeof b, "%.15f", valore);
        s = QString::fromLatin1(b);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    s.replace(u'.', u',');
    return s;
}
