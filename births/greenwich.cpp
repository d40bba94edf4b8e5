#include "births/greenwich.h"

#include "births/fuso.h"
#include "common/codifica.h"
#include "common/formato.h"

#include <cmath>
#include <optional>

namespace {
bool vuoto(const QString& s) { return codifica::senza_spazi(s).isEmpty(); }

bool bisestile(double anno) { return std::fmod(anno, 4) == 0; }

// A correction as calcola_fuso shows it, with a decimal point, or as typed
// with a comma.
std::optional<double> correzione(QString testo)
{
    testo.replace(u'.', u',');
    return numero_virgola(testo);
}

struct Data {
    double giorno, mese, anno;

    void indietro()
    {
        giorno -= 1;
        if (giorno >= 1)
            return;
        if (mese == 1) {
            giorno = 31;
            mese = 12;
            anno -= 1;
        } else if (mese == 2 || mese == 4 || mese == 6 || mese == 8 || mese == 9 || mese == 11) {
            giorno = 31;
            mese -= 1;
        } else if (mese == 3) {
            giorno = bisestile(anno) ? 29 : 28;
            mese = 2;
        } else {
            giorno = 30;
            mese -= 1;
        }
    }

    void avanti()
    {
        giorno += 1;
        if (mese == 1 || mese == 3 || mese == 5 || mese == 7 || mese == 8 || mese == 10
            || mese == 12) {
            if (giorno > 31) {
                giorno = 1;
                if (mese == 12) {
                    mese = 1;
                    anno += 1;
                } else {
                    mese += 1;
                }
            }
        } else if (mese == 2) {
            if (giorno > (bisestile(anno) ? 29 : 28)) {
                giorno = 1;
                mese = 3;
            }
        } else if (giorno > 30) {
            giorno = 1;
            mese += 1;
        }
    }
};

// Beyond this many minutes single precision no longer counts whole minutes.
constexpr float limite_minuti = 16777216.0f;
} // namespace

OraGreenwich calcola_ora_greenwich(const MomentoLocale& momento, const Correzioni& c)
{
    OraGreenwich r;
    if (momento.incompleto() || vuoto(c.daylight) || vuoto(c.fuso))
        return r;
    r.esito = OraGreenwich::NonNumero;

    const PartiData& p = momento.data;
    const std::optional<double> giorno = numero_virgola(p.d), mese = numero_virgola(p.m),
                                anno = numero_virgola(p.Y), ore = numero_virgola(momento.h0),
                                minuti = numero_virgola(momento.m0), g = correzione(c.fuso),
                                dl = correzione(c.daylight);
    if (!giorno || !mese || !anno || !ore || !minuti || !g || !dl)
        return r;

    const float locale = dapunti(*ore + *minuti / 100);
    const float standard = dapunti(*g);
    const float estiva = dapunti(*dl);
    float t = locale + standard + estiva;
    if (!std::isfinite(t) || std::fabs(t) >= limite_minuti)
        return r;

    // As many days as the sum leaves the day, so the hour is always 0 to 23.
    Data data{*giorno, *mese, *anno};
    while (t < 0) {
        t += 1440;
        data.indietro();
    }
    while (t >= 1440) {
        t -= 1440;
        data.avanti();
    }

    const float ora = std::trunc(t / 60);
    const float minuto = t - 60 * ora;
    r.esito = OraGreenwich::Calcolata;
    r.giorno = formato(data.giorno, "00");
    r.mese = formato(data.mese, "00");
    r.anno = formato(data.anno, "0000");
    r.ora = formato(ora, "00");
    r.minuto = formato(minuto, "00");
    return r;
}
