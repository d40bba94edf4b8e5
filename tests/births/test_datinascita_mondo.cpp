// The two locality searches of the birth-data window on the shipped world
// data, the neighbour search checked against a scan of the whole archive.
#include "births/datinascita.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/finestre.h"
#include "common/record.h"
#include "platform/schermo.h"
#include "platform/servizi.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString nome_cercato = QStringLiteral("Roma");

// A stored coordinate in seconds of arc (DDDMMSS, signed).
std::optional<qint64> secondi(const QString& compatta)
{
    bool ok = false;
    const qint64 v = compatta.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const qint64 a = std::abs(v);
    const qint64 s = a / 10000 * 3600 + a / 100 % 100 * 60 + a % 100;
    return v < 0 ? -s : s;
}

class Mondo : public ::testing::Test {
protected:
    void SetUp() override
    {
        percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
        Programma::imposta_fine([] {});
        Schermo::imposta(19200, 14400);
        f = Forms::mostra<datinascita>();
        ASSERT_TRUE(f);
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
        percorso_dati.clear();
    }
    int riga_di(const QString& nome) const
    {
        const MSFlexGrid& g = f->MSFlexGrid1();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == nome)
                return r;
        return -1;
    }
    datinascita* f = nullptr;
};

TEST_F(Mondo, RomaInItalyIsListed)
{
    ASSERT_EQ(f->Combo1().Text().left(3), "IT-");
    f->Text1(0).setText(nome_cercato);
    f->Command1().pulsante()->click();
    const int r = riga_di(nome_cercato);
    ASSERT_GT(r, 0);
    const MSFlexGrid& g = f->MSFlexGrid1();
    EXPECT_EQ(g.TextMatrix(r, 2), "RM");
    EXPECT_TRUE(g.TextMatrix(r, 3).startsWith("-012.")) << g.TextMatrix(r, 3).toStdString();
    EXPECT_TRUE(g.TextMatrix(r, 4).startsWith("+041.")) << g.TextMatrix(r, 4).toStdString();
    // Every row is an Italian locality whose search form begins with the name.
    FileRecordFissi dat(percorso_file("citta.dat"), 128);
    QByteArray rec;
    for (int i = 1; i < g.Rows() && !g.TextMatrix(i, 0).isEmpty(); ++i) {
        ASSERT_TRUE(dat.leggi(g.TextMatrix(i, 0).toLongLong(), rec));
        EXPECT_EQ(decodifica_campo(localita_record::nazione.di(rec)), "IT");
        EXPECT_TRUE(decodifica_campo(localita_record::chiave.di(rec)).startsWith(nome_cercato.toUpper()));
    }
}

// A place typed as people type it: without its diacritics, with a plain
// apostrophe, or by its Italian name. The row must be listed, at the place's
// own degrees; an Italian name is the place itself, at the local name's
// coordinates.
struct Digitato {
    const char* paese;
    const char* digitato;
    const char* elencato;   // the full name of the row that must be listed
    const char* locale;     // for an Italian name: the local name listed beside it
    const char* longitudine;  // degrees as shown, positive west
    const char* latitudine;
};

void PrintTo(const Digitato& d, std::ostream* os)
{
    *os << d.paese << " " << d.digitato;
}

class MondoDigitato : public Mondo, public ::testing::WithParamInterface<Digitato> {
protected:
    void cerca(const char* paese, const QString& nome)
    {
        ComboBox& c = f->Combo1();
        int i = 0;
        while (i < c.ListCount() && !c.List(i).startsWith(QLatin1String(paese) + u'-'))
            ++i;
        ASSERT_LT(i, c.ListCount()) << paese;
        c.setListIndex(i);
        f->Text1(0).setText(nome);
        f->Command1().pulsante()->click();
    }
};

TEST_P(MondoDigitato, ListsThePlaceAtItsCoordinates)
{
    const Digitato& d = GetParam();
    cerca(d.paese, QString::fromUtf8(d.digitato));
    const QString elencato = QString::fromUtf8(d.elencato);
    const int r = riga_di(elencato);
    ASSERT_GT(r, 0) << d.paese << " " << d.digitato;
    const MSFlexGrid& g = f->MSFlexGrid1();
    const QString lon = g.TextMatrix(r, 3), lat = g.TextMatrix(r, 4);
    EXPECT_TRUE(lon.startsWith(QLatin1String(d.longitudine))) << elencato.toStdString() << " " << lon.toStdString();
    EXPECT_TRUE(lat.startsWith(QLatin1String(d.latitudine))) << elencato.toStdString() << " " << lat.toStdString();
    if (!d.locale)
        return;
    // The local name searched on its own lists the same place.
    const QString adm = g.TextMatrix(r, 2);
    const QString locale = QString::fromUtf8(d.locale);
    cerca(d.paese, locale);
    const int q = riga_di(locale);
    ASSERT_GT(q, 0) << d.locale;
    EXPECT_EQ(g.TextMatrix(q, 2), adm);
    EXPECT_EQ(g.TextMatrix(q, 3), lon);
    EXPECT_EQ(g.TextMatrix(q, 4), lat);
    // A loaded Italian name searches again (the search cuts it at "(").
    cerca(d.paese, elencato);
    EXPECT_GT(riga_di(elencato), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, MondoDigitato,
    ::testing::Values(
        Digitato{"CH", "Zurich", "Zürich", nullptr, "-008.", "+047."},
        Digitato{"CH", "Zürich", "Zürich", nullptr, "-008.", "+047."},
        Digitato{"IS", "Reykjavik", "Reykjavík", nullptr, "+021.", "+064."},
        Digitato{"BR", "Sao Paulo", "São Paulo", nullptr, "+046.", "-023."},
        Digitato{"CN", "Urumqi", "Ürümqi", nullptr, "-087.", "+043."},
        Digitato{"IT", "Forli", "Forlì", nullptr, "-012.", "+044."},
        Digitato{"AU", "D'Aguilar", "D'Aguilar", nullptr, "-152.", "-026."},
        Digitato{"FR", "Parigi", "Parigi (Paris)", "Paris", "-002.", "+048."},
        Digitato{"GB", "Londra", "Londra (London)", "London", "+000.", "+051."},
        Digitato{"RU", "Mosca", "Mosca (Moscow)", "Moscow", "-037.", "+055."},
        Digitato{"DE", "Monaco di Baviera", "Monaco di Baviera (Munich)", "Munich", "-011.", "+048."},
        Digitato{"CH", "Zurigo", "Zurigo (Zürich)", "Zürich", "-008.", "+047."},
        // Punctuation and spaces among the first characters do not matter.
        Digitato{"IT", "L'Aquila", "L'Aquila", nullptr, "-013.", "+042."},
        Digitato{"IT", "L Aquila", "L'Aquila", nullptr, "-013.", "+042."},
        Digitato{"IT", "LAquila", "L'Aquila", nullptr, "-013.", "+042."},
        Digitato{"NL", "s Hertogenbosch", "'s-Hertogenbosch", nullptr, "-005.", "+051."},
        Digitato{"NL", "'s-Hertogenbosch", "'s-Hertogenbosch", nullptr, "-005.", "+051."},
        // Dutch files it under H, without its article.
        Digitato{"NL", "Hertogenbosch", "Hertogenbosch ('s-Hertogenbosch)", "'s-Hertogenbosch", "-005.", "+051."},
        Digitato{"TN", "Biserta", "Biserta (Bizerte)", "Bizerte", "-009.", "+037."},
        Digitato{"DZ", "Orano", "Orano (Oran)", "Oran", "+000.", "+035."},
        Digitato{"GR", "Il Pireo", "Il Pireo (Piraeus)", "Piraeus", "-023.", "+037."},
        Digitato{"ER", "Massaua", "Massaua (Massawa)", "Massawa", "-039.", "+015."}));

TEST_F(Mondo, NeighboursOfRomaAreExactlyThoseOfABruteForceScan)
{
    f->Text1(0).setText(nome_cercato);
    f->Command1().pulsante()->click();
    const int r = riga_di(nome_cercato);
    ASSERT_GT(r, 0);
    MSFlexGrid& g = f->MSFlexGrid1();
    const QString lon = g.TextMatrix(r, 3), lat = g.TextMatrix(r, 4);
    g.setRow(r);
    f->copia_posizione();
    seleziona_voce(f->Combo4(0), "0");
    seleziona_voce(f->Combo4(1), "30");
    seleziona_voce(f->Combo4(2), "0");
    seleziona_voce(f->Combo4(3), "20");
    f->Command2().pulsante()->click();

    std::vector<qint64> elencati;
    for (int i = 1; i < g.Rows() && !g.TextMatrix(i, 0).isEmpty(); ++i)
        elencati.push_back(g.TextMatrix(i, 0).toLongLong());

    // The centre is the listed position cut to whole minutes.
    auto centro = [](const QString& cella) {
        const qint64 gradi = std::abs(cella.mid(1, 3).toLongLong());
        const qint64 primi = cella.mid(5, 2).toLongLong();
        const qint64 s = gradi * 3600 + primi * 60;
        return cella.startsWith('-') ? -s : s;
    };
    const qint64 c_lon = centro(lon), c_lat = centro(lat);
    std::vector<qint64> attesi;
    FileRecordFissi dat(percorso_file("citta.dat"), 128);
    QByteArray rec;
    for (qint64 i = 1; i <= dat.conta(); ++i) {
        ASSERT_TRUE(dat.leggi(i, rec));
        if (decodifica_campo(localita_record::nazione.di(rec)) != "IT")
            continue;
        const auto x = secondi(decodifica_campo(localita_record::longitudine.di(rec)));
        const auto y = secondi(decodifica_campo(localita_record::latitudine.di(rec)));
        if (x && y && *x >= c_lon - 1800 && *x <= c_lon + 1800 && *y >= c_lat - 1200 &&
            *y <= c_lat + 1200)
            attesi.push_back(i);
    }
    EXPECT_GT(attesi.size(), 10u);
    EXPECT_EQ(elencati, attesi);
    EXPECT_EQ(g.Rows(), int(attesi.size()) + 3);
    EXPECT_EQ(f->Command2().Caption(), "&Ricerca");
}

} // namespace
