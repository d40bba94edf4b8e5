#pragma once
// The source tables of data/: UTF-8 CSV files with a header row, fields
// separated by commas, a field with a comma, quote or line break in double
// quotes (a quote inside doubled).
#include <QString>
#include <QStringList>

#include <vector>

namespace archivi {

struct Tabella {
    QStringList intestazione;
    std::vector<QStringList> righe; // each with as many fields as the header
    // Index of a column by its header name; throws std::runtime_error when absent.
    int colonna(const QString& nome) const;
};

// Throws std::runtime_error when the file cannot be read or is malformed.
Tabella leggi_tabella(const QString& percorso);
Tabella analizza_tabella(const QString& testo, const QString& nome = QString());

} // namespace archivi
