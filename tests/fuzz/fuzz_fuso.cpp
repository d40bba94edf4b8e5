// The time-zone corrections on an arbitrary tzone3.dat and arbitrary inputs.
//
// Input: nine texts (longitude, day, month, year, hour, minute, second, zone
// ID, country list entry), one byte (the region dialog's answer), then the
// bytes of tzone3.dat. The rows are scanned in memory and from the file,
// which must agree for a whole file (one that is not whole gives only its
// message), and the corrections go on to the Greenwich conversion.
// Then the same texts run the birth-time recomputation's chain: the
// calendar correction of the date made of year, month and day, cut into its
// parts, the corrections and Greenwich time for those parts.
#include "births/fuso.h"
#include "births/greenwich.h"
#include "births/gregoriano.h"
#include "births/parti_data.h"
#include "common/codifica.h"
#include "common/formato.h"
#include "ingresso.h"

#include <cmath>

namespace {
std::optional<Correzioni> entrambe(const QString& longitudine, const MomentoLocale& t,
                                   const QString& idtz, const QByteArray& righe,
                                   const QString& percorso)
{
    QString lon_memoria = longitudine;
    const std::optional<Correzioni> in_memoria = scansione_fusi(lon_memoria, t, idtz, righe);
    QString lon_file = longitudine;
    std::optional<QString> guasto;
    const std::optional<Correzioni> da_file = calcola_fuso(lon_file, t, idtz, percorso, &guasto);
    VERIFICA(file_aperti_in(cartella_prova()) == 0);

    const auto vuoto = [](const QString& s) { return codifica::senza_spazi(s).isEmpty(); };
    const bool vuoti = vuoto(idtz) || vuoto(t.data.d) || vuoto(t.data.m) || vuoto(t.data.Y) ||
                       vuoto(t.h0) || vuoto(t.m0) || vuoto(t.s0);
    // Blank inputs read no file; otherwise a file that is not whole gives
    // only its message, and a whole one what the rows in memory give.
    const std::optional<QString> difetto = difetto_fusi(true, righe.size());
    if (vuoti) {
        VERIFICA(!da_file && !guasto);
    } else if (difetto) {
        VERIFICA(!da_file && guasto && guasto->contains(*difetto));
        VERIFICA(lon_file == longitudine);
    } else {
        VERIFICA(!guasto);
        VERIFICA(in_memoria == da_file);
        VERIFICA(lon_memoria == lon_file);
    }
    if (!da_file)
        return da_file;

    // Shown with a decimal point, never a comma. A daylight value always
    // comes from a row, or is 0; the standard value may be the text of a
    // longitude that is no number.
    VERIFICA(!da_file->fuso.contains(u',') && !da_file->daylight.contains(u','));
    VERIFICA(!da_file->daylight.isEmpty());

    const OraGreenwich g = calcola_ora_greenwich(t, *da_file);
    if (g.esito == OraGreenwich::Calcolata)
        VERIFICA(g.giorno.size() >= 2 && g.mese.size() >= 2 && g.ora.size() >= 2 &&
                 g.minuto.size() >= 2 && g.anno.size() >= 4);

    // The minutes of a correction that denotes a number.
    for (const QString& c : {da_file->fuso, da_file->daylight}) {
        QString virgola = c;
        virgola.replace(u'.', u',');
        if (const std::optional<double> x = numero_virgola(virgola)) {
            double xx = *x;
            const float minuti = dapunti(xx);
            // Sixty minutes an hour, in single precision (xx now holds the
            // single-precision value).
            VERIFICA(!std::isfinite(minuti) ||
                     std::fabs(minuti) <= (std::fabs(xx) * 60 + 100) * (1 + 1e-6));
        }
    }
    return da_file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    Ingresso in(dati, n);
    const QString longitudine = in.testo();
    const QString d = in.testo();
    const QString m = in.testo();
    const QString Y = in.testo();
    const QString h0 = in.testo();
    const QString m0 = in.testo();
    const QString s0 = in.testo();
    const QString idtz = in.testo();
    const QString paese = in.testo();
    const qint16 risposta = qint16(std::int8_t(in.byte()));
    const QByteArray righe = in.resto();

    const MomentoLocale t{.data = {.d = d, .m = m, .Y = Y}, .h0 = h0, .m0 = m0, .s0 = s0};
    const QString momento = chiave_momento(t);
    if (!momento.isEmpty())
        VERIFICA(momento.size() >= 14);

    const QString percorso = cartella_prova() + QStringLiteral("/tzone3.dat");
    scrivi_file(percorso, righe);
    (void)entrambe(longitudine, t, idtz, righe, percorso);

    // The recomputation's chain on the date key the lists would give.
    QString nazione = paese;
    int domande = 0;
    const EsitoGregoriano e = gregoriano(1, nazione, Y + m + d, [&](const std::array<QString, 5>&) {
        ++domande;
        return risposta;
    });
    VERIFICA(domande <= 1);
    VERIFICA(e.indicatore.has_value());
    const MomentoLocale corretto{
        .data = taglia_data(e.data), .h0 = h0, .m0 = m0, .s0 = QStringLiteral("0")};
    (void)entrambe(longitudine, corretto, idtz, righe, percorso);
    return 0;
}
