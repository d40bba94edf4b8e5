#include "archives/scrittore.h"

#include "common/codifica.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace archivi {
namespace {

[[noreturn]] void errore(const QString& testo)
{
    throw std::runtime_error(testo.toStdString());
}

QStringList campi_localita(const Localita& l)
{
    // The name is shown as the source writes it, but with the plain
    // apostrophes, quotes and dashes that people type; its search form is that
    // of the name as stored, cut to its field.
    const QString mostrato = codifica::segni_piani(l.fullname);
    QString nome = mostrato.left(localita_record::fullname.larghezza);
    const QString chiave = l.chiave ? *l.chiave : normalizza_nome(nome);
    return {l.idtz, l.latitudine, l.longitudine, l.nazione, l.adm, chiave, mostrato};
}

QStringList campi_aeroporto(const Aeroporto& a)
{
    return {a.aircode,     a.icao,       a.airname,   a.city,    a.country,
            a.longitudine, a.latitudine, a.elevation, a.runaway, a.military};
}

// Sort key of a coordinate: its value, with "n/a" and anything unreadable last.
std::pair<bool, qint64> ordine_coordinata(const QString& c)
{
    const auto v = valore_compatta(c);
    return {!v.has_value(), v.value_or(0)};
}

} // namespace

QByteArray componi_record(const LayoutRecord& layout, const QStringList& campi)
{
    if (campi.size() > static_cast<qsizetype>(layout.campi.size()))
        errore(QStringLiteral("%1: %2 fields given, the record has %3")
                   .arg(QString::fromUtf8(layout.nome.data(), layout.nome.size()))
                   .arg(campi.size())
                   .arg(layout.campi.size()));
    QByteArray record;
    record.reserve(layout.lunghezza);
    for (std::size_t i = 0; i < layout.campi.size(); ++i) {
        const QString testo = static_cast<qsizetype>(i) < campi.size() ? campi[i] : QString();
        record += codifica::chiave_campo(testo, layout.campi[i].larghezza);
    }
    return record;
}

void scrivi_byte(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        errore(QStringLiteral("cannot write %1: %2").arg(percorso, f.errorString()));
    if (f.write(byte) != byte.size() || !f.flush())
        errore(QStringLiteral("cannot write %1: %2").arg(percorso, f.errorString()));
}

QString in_cartella(const QString& cartella, QLatin1StringView nome)
{
    return cartella + QLatin1Char('/') + nome;
}

void scrivi_record(const QString& percorso, const LayoutRecord& layout,
                   const std::vector<QStringList>& righe)
{
    QByteArray byte;
    byte.reserve(static_cast<qsizetype>(righe.size()) * layout.lunghezza);
    for (const QStringList& r : righe)
        byte += componi_record(layout, r);
    scrivi_byte(percorso, byte);
}

QString iniziali_di(const QString& fullname)
{
    return codifica::iniziali(fullname);
}

void scrivi_localita(const QString& percorso, const std::vector<Localita>& localita)
{
    std::vector<QStringList> righe;
    righe.reserve(localita.size());
    for (const Localita& l : localita)
        righe.push_back(campi_localita(l));
    scrivi_record(percorso, localita_record::layout, righe);
}

void scrivi_indice(const QString& percorso, const std::vector<VoceIndice>& voci)
{
    std::vector<QStringList> righe;
    righe.reserve(voci.size());
    for (const VoceIndice& v : voci)
        righe.push_back({v.nazione, v.iniziali, v.primo_record});
    scrivi_record(percorso, indice_record::layout, righe);
}

void scrivi_citta(const QString& cartella, std::vector<Localita> localita)
{
    struct Voce {
        QString nazione, iniziali, nome_piegato;
        const Localita* l;
    };
    std::vector<Voce> ordine;
    ordine.reserve(localita.size());
    for (const Localita& l : localita)
        ordine.push_back({l.nazione, iniziali_di(l.fullname), codifica::piega(l.fullname), &l});
    std::stable_sort(ordine.begin(), ordine.end(), [](const Voce& a, const Voce& b) {
        return std::tie(a.nazione, a.iniziali, a.nome_piegato, a.l->fullname)
             < std::tie(b.nazione, b.iniziali, b.nome_piegato, b.l->fullname);
    });

    std::vector<Localita> archivio;
    std::vector<VoceIndice> indice;
    archivio.reserve(ordine.size());
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        const Voce& v = ordine[i];
        if (i == 0 || v.nazione != ordine[i - 1].nazione || v.iniziali != ordine[i - 1].iniziali)
            indice.push_back({v.nazione, v.iniziali, QString::number(i + 1)});
        archivio.push_back(*v.l);
    }
    scrivi_localita(in_cartella(cartella, localita_record::file), archivio);
    scrivi_indice(in_cartella(cartella, indice_record::file), indice);
}

void scrivi_fusi(const QString& percorso, const std::vector<RigaFuso>& righe)
{
    std::vector<QStringList> r;
    r.reserve(righe.size());
    for (const RigaFuso& f : righe)
        r.push_back({f.zona, f.tipo, f.inizio, f.scarto, f.nota});
    scrivi_record(percorso, fuso_record::layout, r);
}

void scrivi_file_aeroporti(const QString& percorso, const std::vector<Aeroporto>& aeroporti)
{
    std::vector<QStringList> righe;
    righe.reserve(aeroporti.size());
    for (const Aeroporto& a : aeroporti)
        righe.push_back(campi_aeroporto(a));
    scrivi_record(percorso, aeroporto_record::layout, righe);
}

void scrivi_aeroporti(const QString& cartella, const std::vector<Aeroporto>& aeroporti)
{
    std::vector<Aeroporto> a = aeroporti;
    const auto per_codice = [](const Aeroporto& x, const Aeroporto& y) {
        return std::tie(x.aircode, x.icao, x.airname) < std::tie(y.aircode, y.icao, y.airname);
    };
    std::stable_sort(a.begin(), a.end(), per_codice);
    scrivi_file_aeroporti(in_cartella(cartella, aeroporto_record::file_codice), a);

    // Equal coordinates keep the order by code.
    std::stable_sort(a.begin(), a.end(), [](const Aeroporto& x, const Aeroporto& y) {
        return ordine_coordinata(x.latitudine) < ordine_coordinata(y.latitudine);
    });
    scrivi_file_aeroporti(in_cartella(cartella, aeroporto_record::file_latitudine), a);

    std::stable_sort(a.begin(), a.end(), per_codice);
    std::stable_sort(a.begin(), a.end(), [](const Aeroporto& x, const Aeroporto& y) {
        return ordine_coordinata(x.longitudine) < ordine_coordinata(y.longitudine);
    });
    scrivi_file_aeroporti(in_cartella(cartella, aeroporto_record::file_longitudine), a);
}

QString riga_nazione(const QString& codice, const QString& nome)
{
    return codice + QLatin1Char('\t') + nome;
}

void scrivi_nazioni(const QString& percorso, const QStringList& righe)
{
    QByteArray byte;
    for (const QString& r : righe)
        byte += codifica::a_cp1252(r) + "\r\n";
    scrivi_byte(percorso, byte);
}

std::optional<QString> compatta_da_decimali(const QString& gradi, bool negato)
{
    const QString t = gradi.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negativo = t[i++] == u'-';
    __int128 numero = 0, scala = 1;
    int cifre = 0;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !punto) {
            punto = true;
        } else if (c >= u'0' && c <= u'9') {
            if (cifre >= 30)
                return std::nullopt;
            numero = numero * 10 + (c.unicode() - u'0');
            if (punto)
                scala *= 10;
            ++cifre;
        } else {
            return std::nullopt;
        }
    }
    if (cifre == 0)
        return std::nullopt;
    // Nearest whole second, a half away from zero.
    const __int128 secondi_totali = (numero * 3600 * 2 + scala) / (scala * 2);
    const qint64 s = static_cast<qint64>(secondi_totali);
    if (s == 0)
        negativo = false;
    else if (negato)
        negativo = !negativo;
    return QStringLiteral("%1%2%3%4")
        .arg(negativo ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(s / 3600, 3, 10, QLatin1Char('0'))
        .arg(s % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> valore_compatta(const QString& compatta)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < compatta.size() && (compatta[i] == u'+' || compatta[i] == u'-'))
        negativo = compatta[i++] == u'-';
    if (i == compatta.size() || compatta.size() - i > 18)
        return std::nullopt;
    qint64 v = 0;
    for (; i < compatta.size(); ++i) {
        const QChar c = compatta[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return negativo ? -v : v;
}

} // namespace archivi
