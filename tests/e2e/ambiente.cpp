#include "ambiente.h"

#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "births/datinascita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "platform/flexgrid.h"
#include "platform/schermo.h"
#include "platform/servizi.h"
#include "shell/menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <random>

void ProgrammaProva::SetUp()
{
    ASSERT_TRUE(cartella.isValid());
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("dati")));
    Programma::imposta_cartella(cartella.path());
    Programma::imposta_fine([this] { ++fine; });
    Schermo::imposta(19200, 14400);
    Schermo::imposta_dpi(96);
    Orologio::imposta(QDateTime(QDate(2024, 3, 14), QTime(9, 5)));
    Messaggi::imposta_registratore([this](const QString& t) { messaggi << t; });
    Documenti::imposta_registratore([](const QUrl&) { return true; });
    stato_datinascita = {};
    stato_aeroporti = {};
}

void ProgrammaProva::TearDown()
{
    FileDati::ripristina_guasti();
    Forms::ripristina();
    ripristina_servizi();
    percorso_dati.clear();
}

QString ProgrammaProva::dati(const QString& nome) const
{
    return cartella.filePath(QStringLiteral("dati/") + nome);
}

void ProgrammaProva::scrivi(const QString& nome, const QByteArray& byte) const
{
    QFile f(dati(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(byte), byte.size());
}

QByteArray ProgrammaProva::leggi(const QString& nome) const
{
    QFile f(dati(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
void clic_immagine(int indice)
{
    // The program's start-up: the back buttons of the windows return to it.
    Menu* m = avvia_menu();
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(m->ctl<Image>(u"Image2", indice).etichetta(), Qt::LeftButton);
}
} // namespace

datinascita& ProgrammaProva::apri_datinascita()
{
    clic_immagine(0);
    datinascita* f = Forms::caricato<datinascita>();
    if (!f)
        throw std::runtime_error("the birth-data window did not open");
    return *f;
}

Aeroporti& ProgrammaProva::apri_aeroporti()
{
    clic_immagine(1);
    Aeroporti* a = Forms::caricato<Aeroporti>();
    if (!a)
        throw std::runtime_error("the airport window did not open");
    return *a;
}

QStringList ProgrammaProva::file_aperti() const
{
    const QString radice = QFileInfo(cartella.path()).canonicalFilePath() + u'/';
    QStringList aperti;
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& voce : fd.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString bersaglio = voce.symLinkTarget();
        if (bersaglio.startsWith(radice))
            aperti << bersaglio.mid(radice.size());
    }
    return aperti;
}

const std::vector<archivi::Localita>& quattro_localita()
{
    static const std::vector<archivi::Localita> v = {
        {.nazione = "IT", .fullname = "Milano", .adm = "MI", .idtz = "0A1",
         .latitudine = "+0452800", .longitudine = "-0091100"},
        {.nazione = "IT", .fullname = "Roma", .adm = "RM", .idtz = "0A1",
         .latitudine = "+0415400", .longitudine = "-0122900"},
        {.nazione = "IT", .fullname = "Rovigo", .adm = "RO", .idtz = "0A1",
         .latitudine = "+0450400", .longitudine = "-0114700"},
        {.nazione = "ZW", .fullname = "Harare", .adm = "HA", .idtz = "0E1",
         .latitudine = "-0174950", .longitudine = "-0310300"},
    };
    return v;
}

QByteArray casuali(qsizetype n, std::uint32_t seme)
{
    std::mt19937 gen(seme);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(gen() & 0xff);
    return b;
}

QString in_chiaro(QByteArrayView campo)
{
    QByteArray chiaro(campo.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < campo.size(); ++i)
        chiaro[i] = char(255 - static_cast<unsigned char>(campo[campo.size() - 1 - i]));
    qsizetype a = 0, z = chiaro.size();
    while (a < z && chiaro[a] == ' ')
        ++a;
    while (z > a && chiaro[z - 1] == ' ')
        --z;
    return codifica::da_cp1252(QByteArrayView(chiaro).sliced(a, z - a));
}

std::optional<QByteArrayView> record_di(const QByteArray& file, int lunghezza, qint64 numero)
{
    if (numero < 1 || numero > file.size() / lunghezza)
        return std::nullopt;
    return QByteArrayView(file).sliced((numero - 1) * lunghezza, lunghezza);
}

namespace {
QString con_punto(const QString& coordinata)
{
    return coordinata.left(4) + u'.' + coordinata.mid(4);
}

QStringList riga(const MSFlexGrid& g, int r)
{
    QStringList v;
    for (int c = 0; c < g.Cols(); ++c)
        v << g.TextMatrix(r, c);
    return v;
}
} // namespace

std::vector<qint64> localita_elencate(const MSFlexGrid& g, const QByteArray& archivio)
{
    std::vector<qint64> numeri;
    int r = 1;
    for (; r < g.Rows() && !g.TextMatrix(r, 0).isEmpty(); ++r) {
        bool ok = false;
        const qint64 n = g.TextMatrix(r, 0).toLongLong(&ok);
        EXPECT_TRUE(ok) << "row " << r << ": " << g.TextMatrix(r, 0).toStdString();
        const std::optional<QByteArrayView> rec = record_di(archivio, 128, n);
        if (!rec) {
            ADD_FAILURE() << "row " << r << " lists record " << n << ", which the file does not hold";
            continue;
        }
        if (!numeri.empty())
            EXPECT_GT(n, numeri.back()) << "row " << r;
        numeri.push_back(n);
        const QStringList attese = {QString::number(n), in_chiaro(rec->sliced(78, 50)),
                                    in_chiaro(rec->sliced(26, 2)), con_punto(in_chiaro(rec->sliced(16, 8))),
                                    con_punto(in_chiaro(rec->sliced(8, 8)))};
        EXPECT_EQ(riga(g, r), attese) << "row " << r;
    }
    const int k = int(numeri.size());
    EXPECT_EQ(g.Rows(), k + 3) << "header, " << k << " hits and two empty rows";
    for (int v = k + 1; v < g.Rows(); ++v)
        EXPECT_EQ(riga(g, v), QStringList(g.Cols(), QString())) << "row " << v;
    EXPECT_EQ(g.TextMatrix(0, 0), "Indice");
    return numeri;
}

QStringList celle_attese(QByteArrayView record)
{
    static constexpr int offset[] = {0, 4, 8, 58, 108, 158, 166, 174, 189, 204};
    static constexpr int larghezza[] = {4, 4, 50, 50, 50, 8, 8, 15, 15, 1};
    QStringList c;
    for (int k = 0; k < 10; ++k) {
        const QString testo = in_chiaro(record.sliced(offset[k], larghezza[k]));
        c << ((k == 5 || k == 6) ? cella_coordinata(testo) : testo);
    }
    return c;
}

std::vector<qint64> aeroporti_elencati(const MSFlexGrid& g, const QByteArray& file)
{
    std::vector<qint64> numeri;
    const qint64 conta = file.size() / 205;
    qint64 prossimo = 1;
    const int k = g.Rows() - 2;
    for (int r = 1; r <= k; ++r) {
        const QStringList celle = riga(g, r);
        while (prossimo <= conta && celle_attese(*record_di(file, 205, prossimo)) != celle)
            ++prossimo;
        if (prossimo > conta) {
            ADD_FAILURE() << "row " << r << " is no record of the file after record "
                          << (numeri.empty() ? 0 : numeri.back()) << ": "
                          << celle.join(u'|').toStdString();
            break;
        }
        numeri.push_back(prossimo++);
    }
    EXPECT_GE(g.Rows(), 2);
    EXPECT_EQ(riga(g, g.Rows() - 1), QStringList(g.Cols(), QString())) << "last row";
    EXPECT_EQ(g.TextMatrix(0, 0), "AIRCODE");
    return numeri;
}
