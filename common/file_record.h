#pragma once
// A data file of fixed-length records, read by record number from 1.
// The count is the file's length divided by the record length; a partial
// last record is never read. A missing file (or folder) reads as empty.
// Reads are buffered: a run of records costs one system call per block.
#include <QByteArray>
#include <QFile>
#include <QString>

class FileRecordFissi {
public:
    FileRecordFissi(const QString& percorso, int lunghezza);
    ~FileRecordFissi();
    FileRecordFissi(const FileRecordFissi&) = delete;
    FileRecordFissi& operator=(const FileRecordFissi&) = delete;

    bool aperto() const { return file_.isOpen(); }
    qint64 conta() const { return conta_; }
    int lunghezza() const { return lunghezza_; }
    // Copies record `numero` into `buffer`; false (buffer untouched) when the
    // number is no record of the file.
    bool leggi(qint64 numero, QByteArray& buffer);
    void chiudi();

private:
    QFile file_;
    int lunghezza_;
    qint64 conta_ = 0;
    QByteArray blocco_;
    qint64 primo_nel_blocco_ = 0; // record number of the block's first record
    qint64 nel_blocco_ = 0;
};

// Path of a file of the data folder.
QString percorso_file(const QString& nome);
