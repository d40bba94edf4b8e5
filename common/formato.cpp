#include "common/formato.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

double arrotonda(double valore)
{
    const double a = std::fabs(valore);
    const double intero = std::floor(a);
    const double resto = a - intero;
    // A few units in the last place below a half count as the half (1.005 * 100
    // is 100.49999999999999); where that tolerance would reach a quarter, the
    // number is too large to carry such noise and is rounded as it stands.
    const double tolleranza = a * 2e-15 + 1e-12;
    const bool su = tolleranza < 0.25 ? resto >= 0.5 - tolleranza : resto >= 0.5;
    const double r = su ? intero + 1 : intero;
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
    static constexpr double potenze[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double scala = decimali < 7 ? potenze[decimali] : std::pow(10.0, decimali);
    const double assoluto = arrotonda(std::fabs(valore) * scala);

    // The digits of the rounded magnitude. Called for every record of a scan
    // (the progress text), so the common case avoids the C library's printf.
    std::string cifre;
    if (assoluto < 9.0e18) {
        auto v = static_cast<unsigned long long>(assoluto);
        do {
            cifre.push_back(static_cast<char>('0' + v % 10));
            v /= 10;
        } while (v != 0);
        std::reverse(cifre.begin(), cifre.end());
    } else {
        char grande[400];
        std::snprintf(grande, sizeof grande, "%.0f", assoluto);
        cifre = grande;
    }
    if (static_cast<int>(cifre.size()) < decimali + 1)
        cifre.insert(0, static_cast<size_t>(decimali + 1) - cifre.size(), '0');
    const size_t n_interi = cifre.size() - static_cast<size_t>(decimali);
    size_t primo = 0;
    while (primo < n_interi && cifre[primo] == '0')
        ++primo;
    const size_t significative = n_interi - primo; // no digit at all for a zero whole part

    std::string r;
    const bool negativo = valore < 0 && assoluto != 0;
    if (negativo)
        r.push_back('-');
    if (static_cast<int>(significative) < interi_min)
        r.append(static_cast<size_t>(interi_min) - significative, '0');
    r.append(cifre, primo, significative);
    if (decimali > 0) {
        r.push_back(',');
        r.append(cifre, n_interi, static_cast<size_t>(decimali));
    }
    return QString::fromLatin1(r.data(), static_cast<qsizetype>(r.size()));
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
