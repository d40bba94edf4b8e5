#include "shell/menu.h"

#include "airports/aeroporti.h"
#include "births/datinascita.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"
#include "common/record.h"
#include "platform/servizi.h"

#include <QDir>

QString unisci_percorso(const QString& cartella, const QString& nome)
{
    const QChar sep = QDir::separator();
    if (cartella.endsWith(sep) || cartella.endsWith(u'/'))
        return cartella + nome;
    return cartella + sep + nome;
}

const QStringList& Menu::file_dati()
{
    static const QStringList nomi(nomi_dati::archivi.begin(), nomi_dati::archivi.end());
    return nomi;
}

// The pictures are compiled into this library; a static library's resources
// are registered by name, or the linker may leave them out.
static void registra_immagini() { Q_INIT_RESOURCE(immagini); }

static std::span<const DescrizioneControllo> tabella_con_immagini()
{
    static const bool registrate = (registra_immagini(), true);
    (void)registrate;
    return tabella_menu();
}

Menu::Menu() : Form(descrizione_menu(), tabella_con_immagini())
{
    onClick(u"Image2", [this](int i) { Image2_Click(i); });
    onClick(u"Help", [this](int i) { Help_Click(i); });
}

void Menu::Load()
{
    FileSystemObject fso;
    QStringList guasti;
    const QString dati = unisci_percorso(Programma::cartella(), QStringLiteral("dati"));
    if (!fso.folderexists(dati) && !fso.createfolder(dati))
        guasti << QStringLiteral("impossibile creare la cartella %1").arg(QDir::toNativeSeparators(dati));
    // Every move is tried even when an earlier step failed: each file that
    // reaches the data folder is one less archive missing later.
    for (const QString& nome : file_dati()) {
        const QString sorgente = unisci_percorso(Programma::cartella(), nome);
        const QString destinazione = unisci_percorso(dati, nome);
        const bool qui = fso.fileexists(sorgente);
        const bool la = fso.fileexists(destinazione);
        QString motivo;
        if (qui && !la && !fso.movefile(sorgente, destinazione, &motivo))
            guasti << QStringLiteral("impossibile spostare %1 in %2: %3")
                          .arg(nome, QDir::toNativeSeparators(dati), motivo);
    }
    percorso_dati = dati;
    adatta_schermo(*this);
    if (!guasti.isEmpty())
        MsgBox(QStringLiteral("Preparazione della cartella dei dati non riuscita:\n") + guasti.join(u'\n'));
}

void Menu::Image2_Click(int indice)
{
    switch (indice) {
    case 0:
        mostra_datinascita();
        Unload();
        break;
    case 1:
        mostra_aeroporti();
        Unload();
        break;
    case 2:
        Forms::Esci();
        break;
    default:
        break;
    }
}

void Menu::Help_Click(int)
{
    const QString pagina = unisci_percorso(unisci_percorso(Programma::cartella(), QStringLiteral("dati")),
                                           nomi_dati::guida);
    ApriDocumento(QUrl::fromLocalFile(pagina));
}

Menu* avvia_menu()
{
    Forms::imposta_ritorno<Menu>();
    return Forms::mostra<Menu>();
}
