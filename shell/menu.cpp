#include "shell/menu.h"

#include "airports/aeroporti.h"
#include "births/datinascita.h"
#include "common/dichiarazioni.h"
#include "common/finestre.h"
#include "common/record.h"
#include "platform/servizi.h"
#include "shell/menu_api.h"

#include <QDir>

namespace {

const DescrizioneForm modulo = {
    .nome = QStringLiteral("Menu"),
    .caption = QStringLiteral("Menu"),
    .width = 8388,
    .height = 6600,
    .font = {QStringLiteral("Arial"), 8.4, true},
    // The system colour of active title-bar text.
    .colore_sfondo = QColor(Qt::white),
    .icona = QStringLiteral(":/immagini/icona.png"),
};

const QColor blu_puro(0, 0, 255);
const QColor evidenziato(Qt::white); // the system colour of highlighted text

const DescrizioneControllo tabella[] = {
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 0, .left = 3720, .top = 120,
     .width = 900, .height = 420, .testo = QStringLiteral("Sidero"),
     .font = {QStringLiteral("Monotype Corsiva"), 18, true, true}, .colore_testo = blu_puro,
     .colore_sfondo = evidenziato, .autosize = true},
    {.tipo = Tipo::Label, .nome = QStringLiteral("Label1"), .indice = 1, .left = 1920, .top = 600,
     .width = 5025, .height = 270,
     .testo = QStringLiteral("Tervalo - Fusi orari, ora estiva e aeroporti"),
     .font = {QStringLiteral("Monotype Corsiva"), 12, true, true}, .colore_testo = blu_puro,
     .colore_sfondo = evidenziato, .autosize = true},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image1"), .left = 2700, .top = 1080, .width = 3285,
     .height = 4440, .immagine = QStringLiteral(":/immagini/decorazione.png")},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image2"), .indice = 0, .left = 120, .top = 6120,
     .width = 2400, .height = 528, .immagine = QStringLiteral(":/immagini/citta.png")},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image2"), .indice = 1, .left = 3396, .top = 6120,
     .width = 2400, .height = 528, .immagine = QStringLiteral(":/immagini/aeroporti.png")},
    {.tipo = Tipo::Image, .nome = QStringLiteral("Image2"), .indice = 2, .left = 6600, .top = 6120,
     .width = 2400, .height = 528, .immagine = QStringLiteral(":/immagini/esci.png")},
    {.tipo = Tipo::MenuItem, .nome = QStringLiteral("Help"), .indice = 1, .testo = QStringLiteral("Help")},
};

} // namespace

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
    return tabella;
}

Menu::Menu() : Form(modulo, tabella_con_immagini())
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
        if (qui && !la && !fso.movefile(sorgente, destinazione))
            guasti << QStringLiteral("impossibile spostare %1 in %2")
                          .arg(nome, QDir::toNativeSeparators(dati));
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

void mostra_menu() { Forms::mostra<Menu>(); }
