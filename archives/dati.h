#pragma once
// Writes the complete data folder from the source tables of data/:
//   localita.csv  nazione,nome,adm,zona,latitudine,longitudine  (decimal degrees, east positive)
//   zone.csv      chiave,zona                                   (3-character key per zone in use)
//   fusi.csv      chiave,tipo,inizio,scarto,nota
//   aeroporti.csv aircode,icao,airname,city,country,latitudine,longitudine,elevation,runaway,military
//   nazioni.csv   codice,nome
//   vorel.htm     the help page, copied as it is
// The tables are checked against each other first (every zone and country of
// a locality known, every zone with rows, every coordinate readable); any
// fault throws std::runtime_error and nothing is written.
#include <QString>

namespace archivi {

struct Riepilogo {
    qsizetype localita = 0, gruppi = 0, zone = 0, righe_fuso = 0, aeroporti = 0, nazioni = 0;
    qsizetype nomi_tagliati = 0; // names longer than the 50-character field
};

Riepilogo scrivi_cartella_dati(const QString& sorgenti, const QString& destinazione);

} // namespace archivi
