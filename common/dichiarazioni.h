#pragma once
// State shared across the program's windows and operations.
#include <QByteArray>
#include <QString>
#include <array>

// The data folder: the program folder followed by "/dati". Set by every run
// of the main window's load step, always to the same value.
extern QString percorso_dati;

// One record buffer per record type, shared by every operation that reads a
// file of that type. A scan uses the buffer only between reading a record
// and letting the waiting window events run.
extern QByteArray buffer_indice;
extern QByteArray buffer_localita;
extern QByteArray buffer_fuso;
extern QByteArray buffer_aeroporto;

// The region dialog's input (captions 0 to 4; entry 5 unused) and answer
// (the chosen index, -1 for cancel); the answer lasts for the whole run.
extern std::array<QString, 6> elencozone;
extern qint16 zonascelta;
