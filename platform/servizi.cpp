#include "platform/servizi.h"

#include "platform/form.h"
#include "platform/schermo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {
std::function<QDateTime()> sorgente_orologio;
QString cartella_fissa;
bool cartella_impostata = false;
std::function<void()> azione_fine;
std::function<bool(const QUrl&)> registratore_documenti;
std::function<void(const QString&)> registratore_messaggi;

QString percorso(const QString& p)
{
    return QDir::fromNativeSeparators(p);
}
}  // namespace

void FaiEventi()
{
    if (Forms::terminato())
        return;
    QCoreApplication::processEvents();
}

QDateTime Orologio::adesso()
{
    return sorgente_orologio ? sorgente_orologio() : QDateTime::currentDateTime();
}

void Orologio::imposta(const QDateTime& momento)
{
    sorgente_orologio = [momento] { return momento; };
}

void Orologio::imposta(std::function<QDateTime()> sorgente)
{
    sorgente_orologio = std::move(sorgente);
}

void Orologio::ripristina()
{
    sorgente_orologio = nullptr;
}

QString Programma::cartella()
{
    if (cartella_impostata)
        return cartella_fissa;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void Programma::imposta_cartella(const QString& c)
{
    cartella_fissa = QDir::toNativeSeparators(c);
    cartella_impostata = true;
}

void Programma::ripristina_cartella()
{
    cartella_fissa.clear();
    cartella_impostata = false;
}

void Programma::fine()
{
    if (azione_fine)
        azione_fine();
    else
        QCoreApplication::exit(0);
}

void Programma::imposta_fine(std::function<void()> azione)
{
    azione_fine = std::move(azione);
}

void Programma::ripristina_fine()
{
    azione_fine = nullptr;
}

bool FileSystemObject::folderexists(const QString& p) const
{
    return !p.isEmpty() && QFileInfo(percorso(p)).isDir();
}

bool FileSystemObject::createfolder(const QString& p) const
{
    if (p.isEmpty() || QFileInfo::exists(percorso(p)))
        return false;
    return QDir().mkdir(percorso(p));
}

bool FileSystemObject::fileexists(const QString& p) const
{
    return !p.isEmpty() && QFileInfo(percorso(p)).isFile();
}

bool FileSystemObject::movefile(const QString& sorgente, const QString& destinazione) const
{
    const QString da = percorso(sorgente);
    const QString a = percorso(destinazione);
    if (!QFileInfo(da).isFile() || QFileInfo::exists(a))
        return false;
    return QFile::rename(da, a);
}

bool ApriDocumento(const QUrl& documento)
{
    if (registratore_documenti)
        return registratore_documenti(documento);
    return QDesktopServices::openUrl(documento);
}

void Documenti::imposta_registratore(std::function<bool(const QUrl&)> r)
{
    registratore_documenti = std::move(r);
}

void Documenti::ripristina()
{
    registratore_documenti = nullptr;
}

void MsgBox(const QString& testo)
{
    if (registratore_messaggi) {
        registratore_messaggi(testo);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tervalo"), testo, QMessageBox::Ok);
    box.exec();
}

void Messaggi::imposta_registratore(std::function<void(const QString&)> r)
{
    registratore_messaggi = std::move(r);
}

void Messaggi::ripristina()
{
    registratore_messaggi = nullptr;
}

void ripristina_servizi()
{
    Orologio::ripristina();
    Programma::ripristina_cartella();
    Programma::ripristina_fine();
    Documenti::ripristina();
    Messaggi::ripristina();
    Schermo::ripristina();
}
