#include "common/dichiarazioni.h"

QString percorso_dati;
QByteArray buffer_indice;
QByteArray buffer_localita;
QByteArray buffer_fuso;
QByteArray buffer_aeroporto;
std::array<QString, 6> elencozone;
qint16 zonascelta = 0;
