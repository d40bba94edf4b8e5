// Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/),
// each seed in the input layout its target reads. The archive parts come from
// the archive writer, so the seeds start from well-formed records. Inputs
// a fuzzer once failed on are kept beside the seeds under their own names
// (longitudine_enorme); this tool only rewrites its own seeds.
//   tervalo_fuzz_semi <corpus folder>
#include "archives/scrittore.h"
#include "common/record.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <initializer_list>

namespace {
QString radice;

void scrivi(const QString& target, const QString& nome, const QByteArray& byte)
{
    QDir().mkpath(radice + u'/' + target);
    QFile f(radice + u'/' + target + u'/' + nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(byte) != byte.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// Pieces as the targets read them: a length byte, then the UTF-8 bytes.
QByteArray pezzi(std::initializer_list<QString> testi)
{
    QByteArray r;
    for (const QString& t : testi) {
        const QByteArray b = t.toUtf8().left(255);
        r.append(char(b.size()));
        r.append(b);
    }
    return r;
}

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray parola(int v) { return QByteArray(1, char(v & 0xff)) + char((v >> 8) & 0xff); }

void semi_record(const QString& tmp)
{
    archivi::scrivi_citta(tmp, {
        {.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1",
         .latitudine = "+0415400", .longitudine = "-0122900"},
        {.nazione = "IT", .fullname = "Rovigo", .adm = "RO", .idtz = "0A1",
         .latitudine = "+0450400", .longitudine = "-0114700"},
        {.nazione = "IT", .fullname = "Milano", .adm = "MI", .idtz = "0A1",
         .latitudine = "+0452800", .longitudine = "-0091200"},
        {.nazione = "FR", .fullname = "Paris", .adm = "75", .idtz = "0B2",
         .latitudine = "+0485200", .longitudine = "-0022000"},
    });
    const QByteArray idx = leggi(tmp + "/citta.idx");
    const QByteArray dat = leggi(tmp + "/citta.dat");
    auto seme = [&](const QString& nome, const QString& paese, const QString& luogo, int segni,
                    const QByteArray& i, const QByteArray& d) {
        scrivi("record", nome, pezzi({paese, luogo}) + char(segni) + parola(int(i.size())) + i + d);
    };
    seme("ricerca_roma", "IT - ITALIA", "Ro", 0x55, idx, dat);
    seme("limitrofe_parigi", "FR", "(Pa", 0xff, idx, dat);
    seme("ultimo_gruppo", "IT", "Milano (MI)", 0x11, idx, dat);
    // A record cut short at the end of each file.
    seme("troncati", "IT", "Ro", 0x33, idx.left(idx.size() - 4), dat.left(dat.size() - 60));

    // An index whose numbers are no numbers, or reach past the archive.
    archivi::scrivi_indice(tmp + "/rotto.idx", {{"IT", "RO", "abc"}, {"IT", "MI", "  12 3"},
                                                {"IT", "RO", "1"}, {"FR", "PA", "9999999"}});
    seme("primo_record_non_numero", "IT", "Ro", 0x22, leggi(tmp + "/rotto.idx"), dat);
    archivi::scrivi_indice(tmp + "/oltre.idx", {{"IT", "RO", "2"}, {"IT", "MI", "900"}});
    seme("oltre_la_fine", "IT", "Rovigo", 0x22, leggi(tmp + "/oltre.idx"), dat);
    // Coordinates that are no number.
    archivi::scrivi_localita(tmp + "/strane.dat", {
        {.nazione = "IT", .fullname = "Roccaraso", .adm = "AQ", .idtz = "0A1",
         .latitudine = "n/a", .longitudine = "+01x2900"}});
    seme("coordinate_non_numero", "IT", "Ro", 0xff, idx, leggi(tmp + "/strane.dat"));
    seme("vuoto", "", "", 0, {}, {});
}

void semi_fuso(const QString& tmp)
{
    archivi::scrivi_fusi(tmp + "/tzone3.dat", {
        {"0A1", "G", "00000000000000", "+004993", "LMT"},
        {"0A1", "G", "18931031234955", "+0100", ""},
        {"0A1", "D", "19160603235959", "+0100", ""},
        {"0A1", "D", "19161001005959", "+0000", ""},
        {"0B2", "G", "19110311000000", "+0000", ""},
        {"0B2", "g", "19400614230000", "+0100", ""},
        {"0C3", "G", "19200101000000", "+0x30", ""},
    });
    const QByteArray righe = leggi(tmp + "/tzone3.dat");
    // Eight texts, the country list's entry, the region dialog's answer, the rows.
    auto seme = [&](const QString& nome, std::initializer_list<QString> ingressi, const QString& paese,
                    int risposta, const QByteArray& r) {
        scrivi("fuso", nome, pezzi(ingressi) + pezzi({paese}) + char(risposta) + r);
    };
    seme("roma_1950", {"-012.2900", "31", "12", " 1950", "23", "59", "0", "0A1"}, "IT-ITALIA (ITALY)", 0, righe);
    seme("tempo_medio_1700", {"-012.2900", "05", "03", " 1700", "12", "00", "0", "0A1"}, "IT-ITALIA (ITALY)", 0, righe);
    seme("anno_negativo", {"+000.0000", "05", "03", "-0500", "12", "00", "0", "0B2"}, "FR-FRANCIA", 0, righe);
    seme("scarto_non_numero", {"-100.0000", "01", "01", " 1990", "00", "01", "0", "0C3"}, "XX-", -1, righe);
    seme("longitudine_non_numero", {"abc", "01", "01", " 1800", "00", "01", "0", "0A1"}, "IT-ITALIA (ITALY)", 1, righe);
    seme("zona_vuota", {"-012.2900", "01", "01", " 1990", "00", "01", "0", " "}, "", 0, righe);
    seme("riga_troncata", {"-012.2900", "01", "06", " 1916", "12", "00", "0", "0A"}, "IT", 0, righe.left(righe.size() - 5));
    // Countries whose regions changed calendars on different dates ask the
    // region dialog; an answer past the regions, or a cancel.
    seme("regioni_germania", {"-010.0000", "05", "03", "1600", "12", "00", "0", "0B2"}, "DE-GERMANIA (GERMANY)", 3, righe);
    seme("regioni_risposta_fuori", {"-010.0000", "05", "03", "1600", "12", "00", "0", "0B2"}, "DE-GERMANIA (GERMANY)", 99, righe);
    seme("regioni_annulla", {"-010.0000", "05", "03", "1600", "12", "00", "0", "0B2"}, "CH-SVIZZERA (SWITZERLAND)", -1, righe);
}

void semi_aeroporto(const QString& tmp)
{
    auto seme = [&](const QString& nome, std::initializer_list<QString> criteri,
                    const std::vector<archivi::Aeroporto>& a) {
        archivi::scrivi_file_aeroporti(tmp + "/air.dat", a);
        scrivi("aeroporto", nome, pezzi(criteri) + leggi(tmp + "/air.dat"));
    };
    const archivi::Aeroporto fco{"FCO", "LIRF", "Leonardo da Vinci (Fiumicino)", "Rome", "Italy",
                                 "-0121500", "+0414800", "15 ft", "12795 ft", "N"};
    const archivi::Aeroporto na{"XXX", "", "Nowhere", "", "", "n/a", "+0003000", "", "", ""};
    const archivi::Aeroporto storto{"ZZZ", "ZZZZ", "Strano", "", "", "12,5", "+99999999", "", "", "Y"};
    seme("codice", {"fco", "", "012", "15", "041", "48", "1", "00", "1", "00"}, {fco, na});
    seme("nome", {"", "VINCI", "000", "00", "000", "00", "5", "00", "5", "00"}, {fco, na, storto});
    seme("liste_vuote", {" ", " ", "", "00", "000", "", "5", "00", "", "00"}, {storto, fco});
    seme("troncato", {"ZZZ", "str", "-178", "30", "-089", "59", "5", "00", "5", "00"}, {fco});
}

void semi_housecalc()
{
    for (const auto& [nome, riga] : std::initializer_list<std::pair<const char*, QByteArray>>{
             {"placidus", "45.5 12 P"},
             {"koch_sud", "-33.9 6.5 K"},
             {"fine_q", "q"},
             {"spazio_q", " q 10 P"},
             {"non_numero", "abc 10 P"},
             {"due_token", "45 12"},
             {"gauquelin", "60 23.99 G"},
             {"enorme", "1e308 -1e308 W"},
             {"nan", "nan inf B"},
             {"percento", "0 0 %"},
             {"nul", QByteArray("45\0 12 P", 8)},
             {"lunga", QByteArray(300, '9') + " 1 P"},
         })
        scrivi("housecalc", nome, riga);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    radice = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    semi_record(tmp.path());
    semi_fuso(tmp.path());
    semi_aeroporto(tmp.path());
    semi_housecalc();
    return 0;
}
