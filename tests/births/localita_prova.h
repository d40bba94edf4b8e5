#pragma once
// Locality fixtures: a data folder in a temporary directory holding a few
// localities and countries given here, written by the archive writer.
#include "archives/scrittore.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// Makes the temporary folder the data folder for the test's lifetime.
class CartellaDati {
public:
    CartellaDati();
    ~CartellaDati();
    QString percorso(const QString& nome) const;
    // Writes citta.dat and citta.idx (grouped as the shipped archive is).
    void scrivi_citta(const std::vector<archivi::Localita>& localita) const;
    void scrivi_nazioni(const QStringList& righe) const;

private:
    QTemporaryDir dir_;
};

// The localities most tests search (see localita_prova.cpp for the list).
std::vector<archivi::Localita> localita_prova();
// The country lines that go with them.
QStringList nazioni_prova();

// The full names of the records of citta.dat, by record number (entry 0 unused).
std::vector<QString> nomi_in_archivio(const QString& percorso_dat);

// True while this process holds the file open (Linux: /proc/self/fd).
bool file_aperto(const QString& percorso);
