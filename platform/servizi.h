// System services the windows use: waiting events, the clock, the program
// folder, the file-system object, the document opener and the message box.
// Each service that reaches outside the program has a seam for tests.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

// Processes the window events that are waiting, from inside a handler (a
// handler may run again inside this call). Does nothing once the program has
// been told to end.
void FaiEventi();

// Present local date and time.
class Orologio {
public:
    static QDateTime adesso();
    // Tests: a fixed moment, or a function asked at every reading.
    static void imposta(const QDateTime& momento);
    static void imposta(std::function<QDateTime()> sorgente);
    static void ripristina();
};

// The program itself: its folder and how it ends.
class Programma {
public:
    // Folder of the executable, with the platform's separators and no
    // trailing separator (except at a root).
    static QString cartella();
    static void imposta_cartella(const QString& cartella);  // tests
    static void ripristina_cartella();

    // Ends the program's event loop (default QCoreApplication::exit(0)).
    // Called when the last loaded form is unloaded and by Forms::Esci().
    static void fine();
    // Tests: record the request instead of leaving the event loop.
    static void imposta_fine(std::function<void()> azione);
    static void ripristina_fine();
};

// The file-system object. Paths may use either separator. Each call reports
// whether it succeeded; nothing throws and nothing goes through a shell.
class FileSystemObject {
public:
    bool folderexists(const QString& percorso) const;
    // Creates one level; false when it exists already or cannot be made.
    bool createfolder(const QString& percorso) const;
    bool fileexists(const QString& percorso) const;
    // Moves a file, never losing it: afterwards it is either whole at the
    // destination or still at the source. Where the two lie on one file
    // system it is renamed; otherwise it is copied under a provisional name
    // beside the destination, written out and synced, its length compared,
    // renamed into place, and only then is the source removed. A link is
    // moved as a new link that names the same file (a relative target is
    // taken from the source's folder). Nothing is written through a link:
    // a destination that exists in any form, a dangling link included,
    // refuses the move. False when the source is missing or is no file, the
    // destination is taken or a step fails; `motivo` then says why. When the
    // copy is in place but the source cannot be removed, the file is in
    // both places and that is the reason given.
    bool movefile(const QString& sorgente, const QString& destinazione,
                  QString* motivo = nullptr) const;

    // Tests: asked before each step of a move with the destination's path
    // and, for a write of the copy, the bytes written so far; a non-zero
    // errno value makes that step fail with it (EXDEV at the rename makes
    // the move copy, as between file systems).
    enum class Passo { rinomina, scrittura, sincronia, rimozione };
    static void imposta_guasti(
        std::function<int(const QString& destinazione, Passo passo, qint64 scritti)> guasti);
    static void ripristina_guasti();
};

// Opens a document with the desktop's default viewer (QDesktopServices).
// Returns what the desktop answered; callers may ignore it.
bool ApriDocumento(const QUrl& documento);

class Documenti {
public:
    // Tests: every document to open is handed to this function instead.
    static void imposta_registratore(std::function<bool(const QUrl&)> registratore);
    static void ripristina();
};

// Modal message box titled "Tervalo" with one OK button; returns when the
// user has answered.
void MsgBox(const QString& testo);

class Messaggi {
public:
    // Tests: the text is handed to this function and the box is not shown.
    static void imposta_registratore(std::function<void(const QString&)> registratore);
    static void ripristina();
};

// Drops every seam above and the screen's (tests' TearDown).
void ripristina_servizi();
