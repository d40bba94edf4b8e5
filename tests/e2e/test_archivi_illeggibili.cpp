// Every archive of the data folder in turn replaced by something that is no
// plain readable file: a named pipe, a socket, a link to /dev/zero, a
// folder, a file that cannot be opened or read, one far too long, one that
// shrinks between its opening and its reading, a loop of links. The program is driven from
// its main window through both search windows; every step must return (a
// watchdog stops the test program otherwise), and what the windows show is
// compared with what they show when the file is missing (the kinds that
// read as missing), with the file cut short (the shrinking file), or with
// the missing file plus one message for every operation that needed it and
// empty boxes where its results would go (the files that cannot be read).
// The zone file is the exception among the kinds that read as missing: a
// missing zone file itself gives the message and the empty boxes.
#include "airports/aeroporti.h"
#include "airports/aeroporto.h"
#include "ambiente.h"
#include "archives/scrittore.h"
#include "births/datinascita.h"
#include "common/file_record.h"
#include "common/finestre.h"
#include "platform/flexgrid.h"
#include "platform/servizi.h"
#include "shell/menu.h"
#include "tests/support/non_file.h"
#include "tests/support/sentinella.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTableView>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

enum class Tipo {
    fifo,
    socket,
    dev_zero,
    cartella,
    apertura_negata, // the opening fails (EACCES), through the file layer's seam
    lettura_guasta,  // every read fails (EIO), through the seam
    permesso_negato, // no read permission, for real: needs a user without privileges
    troppo_grande,   // a sparse file of a gigabyte
    si_restringe,    // cut to a few records just before the first read
    ciclo_di_link,   // a link to a link that leads back to it (ELOOP)
};

const char* nome_tipo(Tipo t)
{
    switch (t) {
    case Tipo::fifo: return "Fifo";
    case Tipo::socket: return "Socket";
    case Tipo::dev_zero: return "LinkADevZero";
    case Tipo::cartella: return "Cartella";
    case Tipo::apertura_negata: return "AperturaNegata";
    case Tipo::lettura_guasta: return "LetturaGuasta";
    case Tipo::permesso_negato: return "PermessoNegato";
    case Tipo::troppo_grande: return "TroppoGrande";
    case Tipo::si_restringe: return "SiRestringe";
    case Tipo::ciclo_di_link: return "CicloDiLink";
    }
    return "?";
}

std::optional<NonFile> non_file(Tipo t)
{
    switch (t) {
    case Tipo::fifo: return NonFile::fifo;
    case Tipo::socket: return NonFile::socket;
    case Tipo::dev_zero: return NonFile::dev_zero;
    case Tipo::cartella: return NonFile::cartella;
    default: return std::nullopt;
    }
}

bool illeggibile(Tipo t)
{
    return t == Tipo::apertura_negata || t == Tipo::lettura_guasta ||
           t == Tipo::permesso_negato || t == Tipo::troppo_grande || t == Tipo::ciclo_di_link;
}

// One archive and what the scenario does with it.
struct Archivio {
    const char* nome;
    int operazioni; // operations of the scenario that read it
    qint64 ridotto; // its length once it has shrunk
    bool letto_intero; // read whole, so bounded in length
};

// Records of the fixtures: see ArchiviNonLeggibili::SetUp.
const Archivio archivi_dati[] = {
    {"iso3166.txt", 1, 19, true},           // the load step; the first line is left
    {"citta.idx", 2, 2 * 11 + 3, false},    // both searches; the IT groups are left
    {"citta.dat", 2, 2 * 128 + 60, false},  // both scans; Milano and Roma are left
    {"tzone3.dat", 2, 38, true},            // the row click and the hour change; one row
    {"aircode.dat", 2, 205, false},         // the two airport searches on the option
    {"airlat.dat", 2, 205, false},
    {"airlon.dat", 2, 205, false},
    {"vorel.htm", 0, 0, false},             // handed to the viewer, never read
};

struct Caso {
    const Archivio* archivio;
    Tipo tipo;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.archivio->nome << " " << nome_tipo(c.tipo); }

std::vector<Caso> casi()
{
    std::vector<Caso> v;
    for (const Archivio& a : archivi_dati)
        for (Tipo t : {Tipo::fifo, Tipo::socket, Tipo::dev_zero, Tipo::cartella,
                       Tipo::apertura_negata, Tipo::lettura_guasta, Tipo::permesso_negato,
                       Tipo::troppo_grande, Tipo::si_restringe, Tipo::ciclo_di_link}) {
            if (t == Tipo::troppo_grande && !a.letto_intero)
                continue;
            if ((t == Tipo::si_restringe || t == Tipo::lettura_guasta) && a.operazioni == 0)
                continue;
            v.push_back({&a, t});
        }
    return v;
}

// What the scenario leaves on screen, step by step.
struct Osservato {
    int paesi = 0;
    std::vector<qint64> per_nome;
    QStringList dopo_clic; // Text1(0) to (9) after a click on the first row
    std::vector<qint64> limitrofe;
    QStringList dopo_ora;  // the same boxes after a change of the hour
    int documenti = 0;
    std::array<int, 3> aeroporti_nome{};
    std::array<int, 3> aeroporti_posizione{};
    QStringList messaggi;
    bool operator==(const Osservato&) const = default;
};

void PrintTo(const Osservato& o, std::ostream* os)
{
    const auto numeri = [](const std::vector<qint64>& v) {
        std::string s;
        for (qint64 n : v)
            s += std::to_string(n) + " ";
        return s;
    };
    *os << "paesi " << o.paesi << "; per nome [" << numeri(o.per_nome) << "]; dopo il clic ["
        << o.dopo_clic.join(u'|').toStdString() << "]; limitrofe [" << numeri(o.limitrofe)
        << "]; dopo l'ora [" << o.dopo_ora.join(u'|').toStdString() << "]; documenti "
        << o.documenti << "; aeroporti " << o.aeroporti_nome[0] << o.aeroporti_nome[1]
        << o.aeroporti_nome[2] << "/" << o.aeroporti_posizione[0] << o.aeroporti_posizione[1]
        << o.aeroporti_posizione[2] << "; messaggi [" << o.messaggi.join(u'|').toStdString()
        << "]";
}

QStringList caselle(datinascita& f)
{
    QStringList v;
    for (int i = 0; i <= 9; ++i)
        v << f.Text1(i).Text();
    return v;
}

void centro_a_zero(Aeroporti& a)
{
    seleziona_voce(a.Combo3(0), QStringLiteral("000"));
    seleziona_voce(a.Combo3(1), QStringLiteral("00"));
    seleziona_voce(a.Combo3(2), QStringLiteral("000"));
    seleziona_voce(a.Combo3(3), QStringLiteral("00"));
}

const archivi::Aeroporto fco{"FCO", "LIRF", "Leonardo da Vinci", "Rome", "Italy",
                             "-0121400", "+0414800", "13 ft", "12795 ft", "N"};
const archivi::Aeroporto acc{"ACC", "DGAA", "Kotoka", "Accra", "Ghana",
                             "+0001000", "+0043600", "205 ft", "", ""};

class ArchiviNonLeggibili : public ProgrammaProva, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        ProgrammaProva::SetUp();
        Forms::imposta_risposta_modale([](Form& f) { f.Unload(); });
        Documenti::imposta_registratore([this](const QUrl&) {
            ++documenti_;
            return true;
        });
        scrivi_sani();
    }
    void TearDown() override
    {
        FileDati::ripristina_guasti();
        ProgrammaProva::TearDown();
    }

    void scrivi_sani()
    {
        const QString d = cartella.filePath(QStringLiteral("dati"));
        archivi::scrivi_nazioni(dati("iso3166.txt"), {archivi::riga_nazione("IT", "ITALIA (ITALY)"),
                                                      archivi::riga_nazione("ZW", "ZIMBABWE")});
        archivi::scrivi_citta(d, quattro_localita());
        archivi::scrivi_fusi(dati("tzone3.dat"), {{"0A1", "G", "18930101000000", "+0100", ""},
                                                  {"0A1", "D", "19400101000000", "+0100", ""},
                                                  {"0E1", "G", "19030301000000", "+0200", ""}});
        archivi::scrivi_aeroporti(d, {fco, acc});
        scrivi("vorel.htm", "<html><body>Tervalo</body></html>\r\n");
    }

    // Bytes of a data file as the test sees them; nothing for what is no
    // regular file (a pipe would block the test itself).
    QByteArray byte_di(const QString& nome) const
    {
        return QFileInfo(dati(nome)).isFile() && QFileInfo(dati(nome)).isReadable()
                   ? leggi(nome) : QByteArray();
    }

    // The whole scenario, from the main window through both search windows
    // and back, each step under a watchdog.
    Osservato osserva(const std::string& quale)
    {
        Osservato o;
        messaggi.clear();
        documenti_ = 0;
        const auto passo = [&](const char* cosa) {
            return std::make_unique<Sentinella>(quale + ": " + cosa, std::chrono::seconds(60));
        };

        auto s = passo("opening the birth-data window");
        datinascita& f = apri_datinascita();
        o.paesi = f.Combo1().ListCount();
        for (auto [i, v] : {std::pair{0, "31"}, {1, "12"}, {2, "1950"}, {3, "23"}, {4, "59"}})
            seleziona_voce(f.Combo2(i), QString::fromLatin1(v));

        s = passo("search by name");
        f.Text1(0).setText(QStringLiteral("Ro"));
        f.Command1().pulsante()->click();
        EXPECT_EQ(f.Command1().Caption(), "&Ricerca");
        o.per_nome = localita_elencate(f.MSFlexGrid1(), byte_di(QStringLiteral("citta.dat")));

        s = passo("click on the first row");
        MSFlexGrid& g = f.MSFlexGrid1();
        const QRect q = g.rettangolo_cella(1, 1);
        if (!g.TextMatrix(1, 0).isEmpty() && q.isValid()) {
            QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, q.center());
            o.dopo_clic = caselle(f);
        }

        s = passo("neighbour search");
        f.Command2().pulsante()->click();
        EXPECT_EQ(f.Command2().Caption(), "&Ricerca");
        o.limitrofe = localita_elencate(f.MSFlexGrid1(), byte_di(QStringLiteral("citta.dat")));

        s = passo("change of the hour");
        seleziona_voce(f.Combo2(3), QStringLiteral("22"));
        o.dopo_ora = caselle(f);

        s = passo("back and help");
        f.Command3().pulsante()->click();
        Menu* m = Forms::caricato<Menu>();
        EXPECT_NE(m, nullptr);
        if (m)
            m->ctl<MenuItem>(u"Help", 1).azione()->trigger();
        o.documenti = documenti_;

        s = passo("airport searches");
        Aeroporti& a = apri_aeroporti();
        for (int opzione = 0; opzione < 3; ++opzione) {
            a.Option1(opzione).setValue(true);
            a.Option2(opzione).setValue(true);
            const QByteArray file = byte_di(file_aeroporti(opzione));
            a.Command1().pulsante()->click();
            EXPECT_EQ(a.Command1().Caption(), "&Ricerca");
            o.aeroporti_nome[opzione] = int(aeroporti_elencati(a.MSFlexGrid1(), file).size());
            centro_a_zero(a);
            a.Command2().pulsante()->click();
            EXPECT_EQ(a.Command2().Caption(), "&Ricerca");
            o.aeroporti_posizione[opzione] = int(aeroporti_elencati(a.MSFlexGrid1(), file).size());
        }
        a.Command3().pulsante()->click();
        EXPECT_NE(Forms::caricato<Menu>(), nullptr) << "the window answered its back button";
        EXPECT_EQ(file_aperti(), QStringList());
        o.messaggi = messaggi;
        return o;
    }

    // The data folder's files and their lengths: nothing is ever written there.
    QStringList contenuto_dati() const
    {
        QStringList v;
        for (const QFileInfo& i : QDir(cartella.filePath(QStringLiteral("dati")))
                                      .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            v << i.fileName() + u':' + QString::number(i.isFile() ? i.size() : -1);
        return v;
    }

    int documenti_ = 0;
};

// The scenario on sound archives, as a user would check it by hand.
TEST_F(ArchiviNonLeggibili, ArchiviSani)
{
    const Osservato o = osserva("sound archives");
    EXPECT_EQ(o.paesi, 2);
    EXPECT_EQ(o.per_nome, (std::vector<qint64>{2, 3}));
    // Roma, 31/12/1950 23:59, one hour ahead plus one hour of daylight saving.
    EXPECT_EQ(o.dopo_clic, (QStringList{"Roma", "-01.0000", "-01.0000", "-012.2900", "+041.5400",
                                        "31", "12", "1950", "21", "59"}));
    EXPECT_EQ(o.limitrofe, (std::vector<qint64>{1, 2, 3}));
    // The hour change recomputes for the last hit, Rovigo, at 22:59.
    EXPECT_EQ(o.dopo_ora, (QStringList{"Rovigo", "-01.0000", "-01.0000", "-011.4700", "+045.0400",
                                       "31", "12", "1950", "20", "59"}));
    EXPECT_EQ(o.documenti, 1);
    EXPECT_EQ(o.aeroporti_nome, (std::array<int, 3>{2, 2, 2}));
    EXPECT_EQ(o.aeroporti_posizione, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(o.messaggi, QStringList());
}

TEST_P(ArchiviNonLeggibili, LaFinestraRispondeEMostraSoloCioCheIlFileDa)
{
    const Caso& c = GetParam();
    const QString nome = QString::fromLatin1(c.archivio->nome);
    const QString percorso = dati(nome);
    const std::string quale = c.archivio->nome + std::string(" ") + nome_tipo(c.tipo);
    if (c.tipo == Tipo::permesso_negato && ::geteuid() == 0)
        GTEST_SKIP() << "as root permissions do not bite; PermessiVeri runs this case unprivileged";
    const QByteArray sano = leggi(nome);

    // What the windows show with the file missing, or cut short.
    Osservato atteso;
    if (c.tipo == Tipo::si_restringe) {
        scrivi(nome, sano.left(c.archivio->ridotto));
        atteso = osserva(quale + " (cut short beforehand)");
        scrivi(nome, sano);
    } else {
        ASSERT_TRUE(QFile::remove(percorso));
        atteso = osserva(quale + " (missing)");
    }
    // The zone file alone does not read as empty when missing: it gives a
    // message at every operation that needed it, and empty zone boxes.
    const bool zona_mancante = nome == QLatin1String("tzone3.dat") && c.tipo != Tipo::si_restringe;
    if (zona_mancante) {
        EXPECT_EQ(atteso.messaggi.size(), c.archivio->operazioni);
        for (const QString& m : atteso.messaggi) {
            EXPECT_TRUE(m.contains(QDir::toNativeSeparators(percorso))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("il file manca"))) << m.toStdString();
        }
        for (const QStringList* caselle : {&atteso.dopo_clic, &atteso.dopo_ora}) {
            ASSERT_EQ(caselle->size(), 10);
            for (int i : {1, 2, 5, 6, 7, 8, 9})
                EXPECT_EQ((*caselle)[i], QString()) << i;
            EXPECT_FALSE((*caselle)[0].isEmpty()) << "the place is loaded";
        }
    } else {
        ASSERT_EQ(atteso.messaggi, QStringList());
    }

    // Now the hostile kind.
    QString motivo;
    if (const auto k = non_file(c.tipo)) {
        ASSERT_TRUE(crea_non_file(*k, percorso));
    } else if (c.tipo == Tipo::ciclo_di_link) {
        const QString altro = percorso + QStringLiteral(".ciclo");
        ASSERT_TRUE(QFile::link(percorso, altro));
        ASSERT_TRUE(QFile::link(altro, percorso));
        motivo = qt_error_string(ELOOP);
    } else if (c.tipo == Tipo::si_restringe) {
        FileDati::imposta_guasti([&](const QString& p, FileDati::Passo passo) {
            QFile f(p);
            if (p == percorso && passo == FileDati::Passo::lettura && f.size() > c.archivio->ridotto)
                EXPECT_TRUE(f.resize(c.archivio->ridotto));
            return 0;
        });
    } else {
        if (c.tipo == Tipo::troppo_grande) {
            QFile f(percorso);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(qint64(1) << 30));
            motivo = QStringLiteral("troppo grande");
        } else {
            scrivi(nome, sano);
        }
        if (c.tipo == Tipo::permesso_negato) {
            ASSERT_TRUE(QFile::setPermissions(percorso, QFileDevice::Permissions()));
            motivo = qt_error_string(EACCES);
        }
        if (c.tipo == Tipo::apertura_negata || c.tipo == Tipo::lettura_guasta) {
            const FileDati::Passo quando = c.tipo == Tipo::apertura_negata
                                               ? FileDati::Passo::apertura : FileDati::Passo::lettura;
            const int errore = c.tipo == Tipo::apertura_negata ? EACCES : EIO;
            motivo = qt_error_string(errore);
            FileDati::imposta_guasti([=](const QString& p, FileDati::Passo passo) {
                return p == percorso && passo == quando ? errore : 0;
            });
        }
    }
    QStringList prima = contenuto_dati();
    Osservato visto = osserva(quale);
    // Nothing is written to the data folder (the shrinking file is cut by
    // the test itself).
    if (c.tipo == Tipo::si_restringe)
        for (QString& voce : prima)
            if (voce.startsWith(nome + u':'))
                voce = nome + u':' + QString::number(c.archivio->ridotto);
    EXPECT_EQ(contenuto_dati(), prima);

    if (!illeggibile(c.tipo)) {
        EXPECT_EQ(visto, atteso);
        return;
    }
    // One message for every operation that needed the file, naming it and the
    // system's reason; otherwise what a missing file shows (for the zone
    // file, its empty zone boxes).
    const QStringList messaggi = std::exchange(visto.messaggi, {});
    EXPECT_EQ(messaggi.size(), c.archivio->operazioni) << messaggi.join(u'\n').toStdString();
    for (const QString& m : messaggi) {
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(percorso))) << m.toStdString();
        EXPECT_TRUE(m.contains(motivo)) << m.toStdString();
    }
    if (zona_mancante)
        atteso.messaggi.clear();
    EXPECT_EQ(visto, atteso);
}

INSTANTIATE_TEST_SUITE_P(Archivi, ArchiviNonLeggibili, ::testing::ValuesIn(casi()),
                         [](const auto& info) {
                             std::string n = info.param.archivio->nome;
                             for (char& ch : n)
                                 if (ch == '.')
                                     ch = '_';
                             return n + "_" + nome_tipo(info.param.tipo);
                         });

// The real permission cases need a user whom permissions bind. Run as root
// (as in CI), this test runs them again in a copy of this program as the
// user nobody (or its usual id where the name is unknown). As root, not
// being able to run them so is a failure with its reason: skipped, they
// would leave real permissions untested.
TEST(PermessiVeri, ComeUtenteSenzaPrivilegi)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "not root: the permission cases ran directly";
    const passwd* pw = ::getpwnam("nobody");
    const uid_t uid = pw ? pw->pw_uid : 65534;
    const gid_t gid = pw ? pw->pw_gid : 65534;

    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({QStringLiteral("--gtest_filter=*_PermessoNegato")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QStringLiteral("/tmp"));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(97);
    });
    p.start();
    ASSERT_TRUE(p.waitForStarted(30000))
        << "the test program cannot be started as user " << uid << ": " << p.errorString().toStdString();
    const Sentinella s("the permission cases as nobody", std::chrono::seconds(300));
    ASSERT_TRUE(p.waitForFinished(240000));
    const QString uscita = QString::fromLocal8Bit(p.readAll());
    ASSERT_NE(p.exitCode(), 97) << "cannot become user " << uid << " here (setgroups, setgid or setuid refused)";
    ASSERT_FALSE(p.exitCode() == 126 || (uscita.contains(QStringLiteral("Permission denied")) &&
                                         !uscita.contains(QStringLiteral("[==========]"))))
        << "the test program is not reachable by user " << uid
        << " (every folder on its path must let others in): " << uscita.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("[  PASSED  ]"))) << uscita.toStdString();
    EXPECT_FALSE(uscita.contains(QStringLiteral("[  SKIPPED ]"))) << uscita.toStdString();
    EXPECT_FALSE(uscita.contains(QStringLiteral("[  FAILED  ]"))) << uscita.toStdString();
}

} // namespace
