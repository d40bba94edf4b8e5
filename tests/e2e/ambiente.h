#pragma once
// The program as a user meets it, for the end-to-end tests: a program folder
// in a temporary directory with its data folder, the real main window, and
// the two search windows reached through its picture buttons. Also what the
// tests check a finished search against: the bytes of the archive files as
// they lie on disk, and the files of the data folder that are still open.
#include "archives/scrittore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

class Aeroporti;
class MSFlexGrid;
class datinascita;

class ProgrammaProva : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the data folder.
    QString dati(const QString& nome) const;
    void scrivi(const QString& nome, const QByteArray& byte) const;
    QByteArray leggi(const QString& nome) const;

    // The main window, then its first (birth data) or second (airports)
    // picture button.
    datinascita& apri_datinascita();
    Aeroporti& apri_aeroporti();

    // The files of the program folder this process holds open.
    QStringList file_aperti() const;

    QTemporaryDir cartella;
    QStringList messaggi;
    int fine = 0;
};

// Records 1 to 4 of the locality archive most cases use, in this order:
// Milano, Roma and Rovigo (IT, zone 0A1), Harare (ZW, zone 0E1).
const std::vector<archivi::Localita>& quattro_localita();

// Bytes of a fixed pseudo-random sequence: the same for the same seed.
QByteArray casuali(qsizetype n, std::uint32_t seme);

// A stored field read back as the format defines it: the bytes reversed,
// each byte c as 255 - c, as Windows-1252, trimmed of spaces.
QString in_chiaro(QByteArrayView campo);

// Record `numero` (from 1) of a file's bytes: whole records only.
std::optional<QByteArrayView> record_di(const QByteArray& file, int lunghezza, qint64 numero);

// The record numbers listed in the locality grid after a search. Checks
// that the grid holds the header, one row per hit and two empty rows, and
// that every hit row is a whole record of `archivio` (citta.dat's bytes)
// shown cell by cell, in ascending record order.
std::vector<qint64> localita_elencate(const MSFlexGrid& g, const QByteArray& archivio);

// The ten cells an airport record shows in the grid.
QStringList celle_attese(QByteArrayView record);
// The record numbers listed in the airport grid after a search, matched
// row by row against the records of `file` in file order. Checks that the
// grid holds the header, one row per hit and one empty row, and that every
// row is a whole record of the file shown cell by cell.
std::vector<qint64> aeroporti_elencati(const MSFlexGrid& g, const QByteArray& file);
