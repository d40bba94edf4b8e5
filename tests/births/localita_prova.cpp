#include "localita_prova.h"

#include "births/localita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"

#include <QDir>
#include <QFileInfo>

CartellaDati::CartellaDati() { percorso_dati = dir_.path(); }

CartellaDati::~CartellaDati() { percorso_dati.clear(); }

QString CartellaDati::percorso(const QString& nome) const { return dir_.filePath(nome); }

void CartellaDati::scrivi_citta(const std::vector<archivi::Localita>& localita) const
{
    archivi::scrivi_citta(dir_.path(), localita);
}

void CartellaDati::scrivi_nazioni(const QStringList& righe) const
{
    archivi::scrivi_nazioni(percorso(QStringLiteral("iso3166.txt")), righe);
}

std::vector<archivi::Localita> localita_prova()
{
    std::vector<archivi::Localita> v = {
        // Italy, initials RO, and names that begin otherwise.
        {.nazione = "IT", .fullname = "Rocca di Papa", .adm = "RM", .idtz = "0A1",
         .latitudine = "+0414541", .longitudine = "-0124230"},
        {.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1",
         .latitudine = "+0415400", .longitudine = "-0122900"},
        {.nazione = "IT", .fullname = "Romagnano Sesia", .adm = "NO", .idtz = "0A1",
         .latitudine = "+0453800", .longitudine = "-0082300"},
        {.nazione = "IT", .fullname = "Rovigo", .adm = "RO", .idtz = "0A1",
         .latitudine = "+0450400", .longitudine = "-0114700"},
        {.nazione = "IT", .fullname = "Rho", .adm = "MI", .idtz = "0A1",
         .latitudine = "+0453200", .longitudine = "-0090200"},
        // Initials L and apostrophe, beside a LA group whose name also
        // begins with LAQUILA.
        {.nazione = "IT", .fullname = "L'Aquila", .adm = "AQ", .idtz = "0A1",
         .latitudine = "+0422100", .longitudine = "-0132400"},
        {.nazione = "IT", .fullname = "L'Annunziata", .adm = "NA", .idtz = "0A1",
         .latitudine = "+0404500", .longitudine = "-0142000"},
        {.nazione = "IT", .fullname = "Laquilana", .adm = "AQ", .idtz = "0A1",
         .latitudine = "+0422000", .longitudine = "-0132000"},
        {.nazione = "IT", .fullname = "Lanciano", .adm = "CH", .idtz = "0A1",
         .latitudine = "+0421400", .longitudine = "-0142400"},
        // Accented names: CITT, three hits, and one more of the group.
        {.nazione = "IT", .fullname = "Città della Pieve", .adm = "PG", .idtz = "0A1",
         .latitudine = "+0425700", .longitudine = "-0120000"},
        {.nazione = "IT", .fullname = "Città di Castello", .adm = "PG", .idtz = "0A1",
         .latitudine = "+0432700", .longitudine = "-0121400"},
        {.nazione = "IT", .fullname = "Cittadella", .adm = "PD", .idtz = "0A1",
         .latitudine = "+0453900", .longitudine = "-0114700"},
        {.nazione = "IT", .fullname = "Civitavecchia", .adm = "RM", .idtz = "0A1",
         .latitudine = "+0420600", .longitudine = "-0114700"},
        // Initials of two hyphens.
        {.nazione = "IT", .fullname = "--Uno", .adm = "XX", .idtz = "0A1",
         .latitudine = "+0400000", .longitudine = "-0100000"},
        {.nazione = "IT", .fullname = "--Due", .adm = "XX", .idtz = "0A1",
         .latitudine = "+0400100", .longitudine = "-0100100"},
        // A group of one locality.
        {.nazione = "IT", .fullname = "Milano", .adm = "MI", .idtz = "0A1",
         .latitudine = "+0452800", .longitudine = "-0091100"},
        // Another country with the same initials.
        {.nazione = "FR", .fullname = "Rouen", .adm = "76", .idtz = "0B1",
         .latitudine = "+0492600", .longitudine = "-0010500"},
        // Near the point 0, 0, one locality on two bounds of the first rectangle.
        {.nazione = "GH", .fullname = "Accra", .adm = "AA", .idtz = "0C1",
         .latitudine = "+0053300", .longitudine = "+0001100"},
        {.nazione = "GH", .fullname = "Takoradi", .adm = "WR", .idtz = "0C1",
         .latitudine = "+0045400", .longitudine = "+0014500"},
        {.nazione = "GH", .fullname = "Axim", .adm = "WR", .idtz = "0C1",
         .latitudine = "+0045200", .longitudine = "+0021400"},
        {.nazione = "GH", .fullname = "Kumasi", .adm = "AH", .idtz = "0C1",
         .latitudine = "+0064000", .longitudine = "+0013700"},
        {.nazione = "GH", .fullname = "Bordo", .adm = "WR", .idtz = "0C1",
         .latitudine = "+0050000", .longitudine = "-0050000"},
        {.nazione = "GH", .fullname = "Bordo Fuori", .adm = "WR", .idtz = "0C1",
         .latitudine = "+0050001", .longitudine = "-0050000"},
        // A rectangle around 12 34 W, 45 07 N, with its bounds.
        {.nazione = "XP", .fullname = "Centro", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0450700", .longitudine = "+0123456"},
        {.nazione = "XP", .fullname = "Limite Basso", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0450000", .longitudine = "+0120400"},
        {.nazione = "XP", .fullname = "Limite Alto", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0453700", .longitudine = "+0130400"},
        {.nazione = "XP", .fullname = "Limite Sud", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0443700", .longitudine = "+0123000"},
        {.nazione = "XP", .fullname = "Fuori Est", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0450000", .longitudine = "+0120359"},
        {.nazione = "XP", .fullname = "Fuori Ovest", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0450000", .longitudine = "+0130401"},
        {.nazione = "XP", .fullname = "Fuori Sud", .adm = "C1", .idtz = "0D1",
         .latitudine = "+0443659", .longitudine = "+0123000"},
        {.nazione = "XP", .fullname = "Lontano", .adm = "C2", .idtz = "0D1",
         .latitudine = "+0100000", .longitudine = "+0500000"},
        // The last country of the index, two groups.
        {.nazione = "ZW", .fullname = "Harare", .adm = "HA", .idtz = "0E1",
         .latitudine = "-0174950", .longitudine = "-0310300"},
        {.nazione = "ZW", .fullname = "Hwange", .adm = "MN", .idtz = "0E1",
         .latitudine = "-0182200", .longitudine = "-0262900"},
    };
    // A long group to stop a scan in.
    for (int i = 1; i <= 40; ++i)
        v.push_back({.nazione = "IT",
                     .fullname = QStringLiteral("Santa Maria %1").arg(i, 2, 10, QLatin1Char('0')),
                     .adm = "SM", .idtz = "0A1", .latitudine = "+0400000",
                     .longitudine = "-0150000"});
    return v;
}

QStringList nazioni_prova()
{
    return {archivi::riga_nazione("FR", "FRANCE"), archivi::riga_nazione("GH", "GHANA"),
            archivi::riga_nazione("IT", "ITALIA (ITALY)"), archivi::riga_nazione("XP", "PROVA"),
            archivi::riga_nazione("XX", "SENZA LOCALITA"),
            archivi::riga_nazione("ZW", "ZIMBABWE")};
}

std::vector<QString> nomi_in_archivio(const QString& percorso_dat)
{
    FileRecordFissi f(percorso_dat, localita_record::layout.lunghezza);
    std::vector<QString> nomi(1);
    QByteArray r;
    for (qint64 i = 1; i <= f.conta(); ++i) {
        f.leggi(i, r);
        nomi.push_back(decodifica_campo(localita_record::fullname.di(r)));
    }
    return nomi;
}

bool file_aperto(const QString& percorso)
{
    const QString cercato = QFileInfo(percorso).canonicalFilePath();
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& voce : fd.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (voce.symLinkTarget() == cercato)
            return true;
    return false;
}
