#pragma once
// The data files of the program folder, opened and read one way.
//
// FileDati is how every archive is opened. A path that is no regular file
// (named pipe, socket, device, folder) reads as missing and is never waited
// on; a regular file that cannot be opened or read is a fault, with the
// system's reason, which the operation that needed it reports. Nothing past
// the length the file had when it was opened is ever read, so a file that
// grows meanwhile costs no more and one that shrinks gives what is left.
//
// FileRecordFissi: a data file of fixed-length records, read by record number
// from 1. The count is the file's length divided by the record length; a
// partial last record is never read. A missing file (or folder) reads as
// empty. Reads are buffered: a run of records costs one system call per block.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class FileDati {
public:
    // `massimo`: a longer file is refused as a fault (negative: no bound).
    explicit FileDati(const QString& percorso, qint64 massimo = -1);
    ~FileDati();
    FileDati(const FileDati&) = delete;
    FileDati& operator=(const FileDati&) = delete;

    bool aperto() const { return fd_ >= 0; }
    // The length when it was opened; 0 when it is not open.
    qint64 dimensione() const { return dimensione_; }
    // What to tell the user when the file exists but could not be opened or
    // read; empty while all is well, and for a missing file.
    const std::optional<QString>& guasto() const { return guasto_; }

    // Up to `quanti` bytes from offset `da`, never past dimensione(): fewer
    // when the file has shrunk since. -1 on a failing read (guasto() says why;
    // the file is then closed).
    qint64 leggi(qint64 da, char* dove, qint64 quanti);
    // The whole file, at most dimensione() bytes; empty on a fault.
    QByteArray leggi_tutto();
    void chiudi();

    // Tests: asked before every opening and every read of a data file with its
    // path; a non-zero errno value makes that step fail with it. The function
    // may also change the file (truncate it, extend it) before the step.
    enum class Passo { apertura, lettura };
    static void imposta_guasti(std::function<int(const QString& percorso, Passo passo)> guasti);
    static void ripristina_guasti();

private:
    void fallito(const QString& motivo);

    QString percorso_;
    int fd_ = -1;
    qint64 dimensione_ = 0;
    std::optional<QString> guasto_;
};

// The message of a data file that could not be read, for the message box.
QString messaggio_guasto(const QString& percorso, const QString& motivo);

class FileRecordFissi {
public:
    FileRecordFissi(const QString& percorso, int lunghezza);
    ~FileRecordFissi();
    FileRecordFissi(const FileRecordFissi&) = delete;
    FileRecordFissi& operator=(const FileRecordFissi&) = delete;

    bool aperto() const { return file_.aperto(); }
    qint64 conta() const { return conta_; }
    int lunghezza() const { return lunghezza_; }
    // Set when the file exists but could not be opened, or a read failed:
    // the message for the user (see FileDati).
    const std::optional<QString>& guasto() const { return file_.guasto(); }
    // Copies record `numero` into `buffer`; false (buffer untouched) when the
    // number is no record of the file, when the file has shrunk below it
    // since it was opened, or when the read fails (guasto() then set).
    bool leggi(qint64 numero, QByteArray& buffer);
    void chiudi();

private:
    FileDati file_;
    int lunghezza_;
    qint64 conta_ = 0;
    QByteArray blocco_;
    qint64 primo_nel_blocco_ = 0; // record number of the block's first record
    qint64 nel_blocco_ = 0;
};

// Path of a file of the data folder.
QString percorso_file(const QString& nome);
