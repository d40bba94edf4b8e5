// The airport window on the shipped world data.
#include "airports/aeroporti.h"
#include "airports/ingrandi.h"
#include "common/codifica.h"
#include "common/dichiarazioni.h"
#include "common/file_record.h"
#include "common/record.h"
#include "platform/schermo.h"
#include "platform/servizi.h"
#include "tests/support/clic_griglia.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

namespace {

// A compact coordinate (sign, degrees, two digits of minutes, two of
// seconds) in seconds of arc; nothing for "n/a" or anything else.
std::optional<long> secondi_d_arco(const QString& t)
{
    if (t.isEmpty())
        return std::nullopt;
    int segno = 1;
    QString cifre = t;
    if (cifre.startsWith(u'-') || cifre.startsWith(u'+')) {
        segno = cifre.startsWith(u'-') ? -1 : 1;
        cifre.remove(0, 1);
    }
    bool ok = false;
    const long v = cifre.toLong(&ok);
    if (!ok || cifre.isEmpty())
        return std::nullopt;
    return segno * ((v / 10000) * 3600 + (v / 100 % 100) * 60 + v % 100);
}

class DatiSpediti : public ::testing::Test {
protected:
    void SetUp() override
    {
        percorso_dati = QStringLiteral(TERVALO_DATI_DIR);
        ASSERT_TRUE(QFileInfo(percorso_file("airlon.dat")).size() > 205 * 1000)
            << "the data folder is built by the target dati";
        Schermo::imposta(19200, 14400);
        Schermo::imposta_dpi(96);
        Programma::imposta_fine([] {});
        stato_aeroporti = {};
        mostra_aeroporti();
        a = Forms::caricato<Aeroporti>();
        ASSERT_NE(a, nullptr);
    }
    void TearDown() override
    {
        Forms::ripristina();
        ripristina_servizi();
        percorso_dati.clear();
    }
    QStringList colonna(int c) const
    {
        QStringList v;
        for (int r = 1; r < a->MSFlexGrid1().Rows() - 1; ++r)
            v << a->MSFlexGrid1().TextMatrix(r, c);
        return v;
    }
    int riga_di(const QString& codice) const { return colonna(0).indexOf(codice) + 1; }
    static void seleziona(ComboBox& l, const char* voce)
    {
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.List(i) == QLatin1String(voce)) {
                l.setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << voce;
    }

    void cerca_codice(const char* codice)
    {
        a->Text1(0).setText(QString::fromLatin1(codice));
        a->Text1(1).setText(QString());
        a->Command1().pulsante()->click();
    }

    Aeroporti* a = nullptr;
};

TEST_F(DatiSpediti, CodiceFCOTrovaFiumicino)
{
    a->Text1(0).setText("fco");
    a->Command1().pulsante()->click();
    ASSERT_EQ(colonna(0), QStringList({"FCO"}));
    EXPECT_TRUE(colonna(2)[0].contains("Fiumicino")) << colonna(2)[0].toStdString();
    EXPECT_EQ(colonna(3)[0], "Rome");
    EXPECT_EQ(colonna(4)[0], "Italy");
}

TEST_F(DatiSpediti, NomeFiumicinoTrovaRoma)
{
    a->Text1(1).setText("Fiumicino");
    a->Command1().pulsante()->click();
    const int r = riga_di("FCO");
    ASSERT_GT(r, 0);
    EXPECT_EQ(a->MSFlexGrid1().TextMatrix(r, 3), "Rome");
    for (const QString& nome : colonna(2))
        EXPECT_TRUE(nome.toUpper().contains("FIUMICINO")) << nome.toStdString();
}

TEST_F(DatiSpediti, RicercaIntornoAFiumicinoComeUnaScansioneCompleta)
{
    a->Text1(0).setText("FCO");
    a->Command1().pulsante()->click();
    ASSERT_EQ(colonna(0), QStringList({"FCO"}));
    // A click on the row centres the lists on Fiumicino.
    MSFlexGrid& g = a->MSFlexGrid1();
    ASSERT_NO_FATAL_FAILURE(clic_riga(g, 1));
    const QString lon_g = a->Combo3(0).Text(), lon_m = a->Combo3(1).Text();
    const QString lat_g = a->Combo3(2).Text(), lat_m = a->Combo3(3).Text();
    EXPECT_EQ(lat_g, "041");
    EXPECT_EQ(lon_g.mid(1), "012");  // the sign is the data's convention

    struct Tolleranza {
        const char* gradi;
        const char* primi;
    };
    for (const Tolleranza t : {Tolleranza{"5", "00"}, Tolleranza{"1", "30"}, Tolleranza{"0", "20"}}) {
        seleziona(a->Combo2(0), t.gradi);
        seleziona(a->Combo2(1), t.primi);
        seleziona(a->Combo2(2), t.gradi);
        seleziona(a->Combo2(3), t.primi);
        a->Command2().pulsante()->click();

        // Brute force over airlon.dat (the option "Longitudine"), in arc seconds.
        const auto angolo = [](const QString& gradi, const QString& primi) {
            const long d = gradi.toLong();
            const long m = primi.toLong();
            return d < 0 || gradi.startsWith(u'-') ? d * 3600 - m * 60 : d * 3600 + m * 60;
        };
        const long lon0 = angolo(lon_g, lon_m), lat0 = angolo(lat_g, lat_m);
        const long tol = angolo(t.gradi, t.primi);
        QStringList attesi;
        FileRecordFissi f(percorso_file("airlon.dat"), aeroporto_record::layout.lunghezza);
        QByteArray r;
        for (qint64 i = 1; i <= f.conta(); ++i) {
            ASSERT_TRUE(f.leggi(i, r));
            const auto lon = secondi_d_arco(decodifica_campo(aeroporto_record::longitudine.di(r)));
            const auto lat = secondi_d_arco(decodifica_campo(aeroporto_record::latitudine.di(r)));
            if (lon && lat && *lon >= lon0 - tol && *lon <= lon0 + tol && *lat >= lat0 - tol
                && *lat <= lat0 + tol)
                attesi << decodifica_campo(aeroporto_record::airname.di(r));
        }
        EXPECT_TRUE(attesi.size() >= 1) << t.gradi;
        EXPECT_EQ(colonna(2), attesi) << t.gradi << " " << t.primi;
        EXPECT_GT(riga_di("FCO"), 0);
        EXPECT_EQ(g.Rows(), attesi.size() + 2);
    }
}

// Codes that moved to a new airport, or that older lists gave to another
// airport: each lists its present airport only, under its present ICAO code.
TEST_F(DatiSpediti, CodiciDegliAeroportiAttuali)
{
    struct Caso {
        const char* codice;
        const char* icao;
        const char* nazione;
    };
    const Caso casi[] = {
        {"IST", "LTFM", "Turkey"},  // Istanbul Airport, not Atatürk
        {"BER", "EDDB", "Germany"},
        {"ISB", "OPIS", "Pakistan"},
        {"NKC", "GQNO", "Mauritania"},
        {"CGY", "RPMY", "Philippines"},
        {"ROV", "URRP", "Russia"},
        {"JNB", "FAOR", "South Africa"},
        {"CQW", "ZUWL", "China"},
        {"DWA", "FWDW", "Malawi"},
        {"GSV", "UWSG", "Russia"},   // Saratov Gagarin, in place of Saratov Central
        {"DSS", "GOBD", "Senegal"},  // Dakar Blaise Diagne, in place of Léopold Sédar Senghor
    };
    for (const Caso& c : casi) {
        cerca_codice(c.codice);
        EXPECT_EQ(colonna(0), QStringList({c.codice})) << c.codice;
        EXPECT_EQ(colonna(1), QStringList({c.icao})) << c.codice;
        EXPECT_EQ(colonna(4), QStringList({c.nazione})) << c.codice;
    }
    // Airports closed since the older lists, with codes no one holds now.
    for (const char* chiuso : {"SXF", "TXL", "RTW", "DKR"}) {
        cerca_codice(chiuso);
        EXPECT_TRUE(colonna(0).isEmpty()) << chiuso;
    }
}

TEST_F(DatiSpediti, NessunCodiceDueVolte)
{
    for (const char* nome : {"aircode.dat", "airlat.dat", "airlon.dat"}) {
        FileRecordFissi f(percorso_file(nome), aeroporto_record::layout.lunghezza);
        QHash<QString, qint64> codici, icao;
        QByteArray r;
        for (qint64 i = 1; i <= f.conta(); ++i) {
            ASSERT_TRUE(f.leggi(i, r));
            const QString c = decodifica_campo(aeroporto_record::aircode.di(r)).toUpper();
            const QString k = decodifica_campo(aeroporto_record::icao.di(r)).toUpper();
            if (!c.isEmpty())
                EXPECT_FALSE(codici.contains(c)) << nome << " " << c.toStdString() << " records "
                                                 << codici.value(c) << " and " << i;
            if (!k.isEmpty())
                EXPECT_FALSE(icao.contains(k)) << nome << " " << k.toStdString();
            codici.insert(c, i);
            icao.insert(k, i);
        }
        EXPECT_GT(codici.size(), 5000) << nome;
    }
}

TEST_F(DatiSpediti, FiumicinoMostraLaPistaPiuLunga)
{
    cerca_codice("FCO");
    ASSERT_EQ(colonna(0), QStringList({"FCO"}));
    doppio_clic(a->MSFlexGrid1(), 1);
    Ingrandi* d = Forms::caricato<Ingrandi>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text1(0).Text(), "FCO");
    // Fiumicino's longest runways are about 3,900 m long: some 12,800 ft.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^([1-9][0-9]*) ft$")).match(d->Text1(8).Text());
    ASSERT_TRUE(m.hasMatch()) << d->Text1(8).Text().toStdString();
    EXPECT_NEAR(m.captured(1).toInt(), 12800, 100);
    EXPECT_TRUE(d->Text1(7).Text().endsWith(" ft")) << d->Text1(7).Text().toStdString();
}

} // namespace
