#include "airports/aeroporto.h"

#include "common/codifica.h"
#include "common/formato.h"
#include "common/record.h"

#include <algorithm>
#include <cmath>

namespace {
const QString na = QStringLiteral("n/a");

QString campo(QByteArrayView record, const Campo& c)
{
    return decodifica_campo(c.di(record));
}

// The folded text (codifica::piega) of every byte of the code page, as the
// decoded field would give it: folding has no context, so a field folded
// character by character equals the field folded whole.
struct Piegate {
    std::array<std::array<char16_t, 3>, 256> testo{};
    std::array<unsigned char, 256> lunghezza{};
    Piegate()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString u = codifica::piega(codifica::da_cp1252(QByteArrayView(&c, 1)));
            const qsizetype n = std::min<qsizetype>(u.size(), 3);
            for (qsizetype k = 0; k < n; ++k)
                testo[b][k] = u[k].unicode();
            lunghezza[b] = static_cast<unsigned char>(n);
        }
    }
};
const Piegate& piegate()
{
    static const Piegate m;
    return m;
}

constexpr qsizetype massima_larghezza = 64;
static_assert(aeroporto_record::airname.larghezza <= massima_larghezza);

// A stored field decoded, trimmed of spaces and folded into `testo` (room
// for 3 units a byte): codifica::piega(decodifica_campo(campo)) without
// building a string.
QStringView piegato(QByteArrayView campo, char16_t* testo)
{
    const Piegate& m = piegate();
    const qsizetype w = campo.size();
    // Decoded character j is K minus stored byte w - 1 - j; spaces are
    // trimmed before anything is folded.
    qsizetype a = 0, z = w;
    const auto decodificato = [&](qsizetype j) {
        return static_cast<unsigned char>(codifica::K - static_cast<unsigned char>(campo[w - 1 - j]));
    };
    while (a < z && decodificato(a) == ' ')
        ++a;
    while (z > a && decodificato(z - 1) == ' ')
        --z;
    qsizetype n = 0;
    for (qsizetype j = a; j < z; ++j) {
        const unsigned char d = decodificato(j);
        for (int k = 0; k < m.lunghezza[d]; ++k)
            testo[n++] = m.testo[d][k];
    }
    return QStringView(testo, n);
}

} // namespace

QString file_aeroporti(int opzione)
{
    switch (opzione) {
    case 0:
        return aeroporto_record::file_latitudine;
    case 2:
        return aeroporto_record::file_codice;
    default:
        return aeroporto_record::file_longitudine;
    }
}

const CelleAeroporto& intestazioni_aeroporti()
{
    static const CelleAeroporto intestazioni = [] {
        CelleAeroporto h;
        for (int k = 0; k < colonne_aeroporti; ++k) {
            const std::string_view nome = aeroporto_record::campi[k].nome;
            h[k] = QString::fromLatin1(nome.data(), qsizetype(nome.size())).toUpper();
        }
        return h;
    }();
    return intestazioni;
}

std::array<int, colonne_aeroporti> larghezze_aeroporti(double larghezza_griglia)
{
    static constexpr std::array<int, colonne_aeroporti> pesi{1, 1, 4, 4, 2, 2, 2, 2, 1, 1};
    std::array<int, colonne_aeroporti> l{};
    for (int k = 0; k < colonne_aeroporti; ++k)
        // nearbyint in the default rounding mode takes a half to the even.
        l[k] = static_cast<int>(std::nearbyint((larghezza_griglia - 100) * pesi[k] / 20));
    return l;
}

std::optional<double> valore_coordinata(const QString& decodificato)
{
    if (decodificato == na)
        return std::nullopt;
    return numero_virgola(decodificato);
}

QString cella_coordinata(const QString& decodificato)
{
    const std::optional<double> v = valore_coordinata(decodificato);
    if (!v)
        return na;
    return formato(*v / 10000, "####.0000");
}

CelleAeroporto celle_aeroporto(QByteArrayView record)
{
    CelleAeroporto c;
    for (int k = 0; k < colonne_aeroporti; ++k) {
        const Campo& f = aeroporto_record::campi[k];
        const QString testo = campo(record, f);
        const bool coordinata = f.offset == aeroporto_record::longitudine.offset
            || f.offset == aeroporto_record::latitudine.offset;
        c[k] = coordinata ? cella_coordinata(testo) : testo;
    }
    return c;
}

CriteriNome criteri_nome(const QString& codice, const QString& nome)
{
    const auto criterio = [](const QString& testo) -> std::optional<QString> {
        const QString t = codifica::senza_spazi(testo);
        if (t.isEmpty())
            return std::nullopt;
        return codifica::piega(t);
    };
    return {criterio(codice), criterio(nome)};
}

bool filtro_nome(QByteArrayView record, const CriteriNome& criteri)
{
    char16_t testo[3 * massima_larghezza];
    if (criteri.codice
        && piegato(aeroporto_record::aircode.di(record), testo) != QStringView(*criteri.codice))
        return false;
    if (criteri.nome
        && !piegato(aeroporto_record::airname.di(record), testo).contains(QStringView(*criteri.nome)))
        return false;
    return true;
}

bool filtro_nome(QByteArrayView record, const QString& codice, const QString& nome)
{
    return filtro_nome(record, criteri_nome(codice, nome));
}

std::optional<double> valore_coordinata_campo(QByteArrayView campo)
{
    // The usual stored form, an optional sign and digits, without decoding.
    if (const std::optional<qint64> v = codifica::intero_decodificato(campo))
        return static_cast<double>(*v);
    // Anything else ("n/a", a comma, letters...) as its decoded text says.
    return valore_coordinata(decodifica_campo(campo));
}

bool filtro_posizione(QByteArrayView record, const FinestraPosizione& f)
{
    const std::optional<double> lon = valore_coordinata_campo(aeroporto_record::longitudine.di(record));
    if (!lon)
        return false;
    const std::optional<double> lat = valore_coordinata_campo(aeroporto_record::latitudine.di(record));
    if (!lat)
        return false;
    return f.contiene(*lon, *lat);
}
