#include "common/codifica.h"

#include <gtest/gtest.h>

namespace {

TEST(Codifica, CodingTwiceGivesTheTextBack)
{
    for (const QString& s : {QStringLiteral("ROMA"), QStringLiteral("Città"), QStringLiteral("  a b "),
                             QStringLiteral("L'Aquila"), QStringLiteral("€ŠŽ"), QString()}) {
        EXPECT_EQ(codifica_chiave(codifica_chiave(s)), s) << s.toStdString();
        EXPECT_EQ(codifica_chiave(s).size(), s.size());
    }
}

TEST(Codifica, FirstCharacterBecomesLastAndEveryByteIsComplemented)
{
    const QByteArray coded = codifica_chiave_byte(QStringLiteral("AB"));
    ASSERT_EQ(coded.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(coded[0]), 255 - 'B');
    EXPECT_EQ(static_cast<unsigned char>(coded[1]), 255 - 'A');
}

TEST(Codifica, EveryByteValueSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(codifica::trasforma(codifica::trasforma(all)), all);
    EXPECT_EQ(codifica::a_cp1252(codifica::da_cp1252(all)), all);
}

TEST(Codifica, StoredFieldOfWidth50)
{
    const QByteArray stored = codifica::chiave_campo(QStringLiteral("ROMA"), 50);
    ASSERT_EQ(stored.size(), 50);
    EXPECT_EQ(decodifica_campo(QByteArrayView(stored)), QStringLiteral("ROMA"));
    EXPECT_EQ(codifica_chiave(QByteArrayView(stored)), QStringLiteral("ROMA") + QString(46, u' '));
    // Stored form begins with the coded filling spaces.
    EXPECT_EQ(static_cast<unsigned char>(stored[0]), 255 - ' ');
}

TEST(Codifica, DecodificaCampoUndoesCodificaChiave)
{
    EXPECT_EQ(decodifica_campo(codifica_chiave(QStringLiteral("Reggio Emilia"))), QStringLiteral("Reggio Emilia"));
}

TEST(Codifica, DecodificaFissaTrimsTheVariableNotTheResult)
{
    const QString coded = codifica_chiave(QStringLiteral(" 12"));
    ASSERT_FALSE(coded.startsWith(u' '));
    ASSERT_FALSE(coded.endsWith(u' '));
    QString v = QStringLiteral("  ") + coded + QStringLiteral("  ");
    EXPECT_EQ(decodifica_fissa(v), QStringLiteral(" 12"));
    EXPECT_EQ(v, coded);
}

TEST(Codifica, NormalizzaNome)
{
    struct Caso { QString in, variabile, risultato; };
    const Caso casi[] = {
        {QStringLiteral("  Reggio nell'Emilia "), QStringLiteral("REGGIO NELL'EMILIA"), QStringLiteral("REGGIONELLEMILIA")},
        {QStringLiteral("Forlì"), QStringLiteral("FORLÌ"), QStringLiteral("FORLI")},
        {QStringLiteral("Zürich"), QStringLiteral("ZÜRICH"), QStringLiteral("ZURICH")},
        {QStringLiteral("D’Aguilar"), QStringLiteral("D’AGUILAR"), QStringLiteral("DAGUILAR")},
        {QStringLiteral("Straße 7"), QStringLiteral("STRASSE 7"), QStringLiteral("STRASSE7")},
        {QStringLiteral("  "), QString(), QString()},
        {QStringLiteral("--"), QStringLiteral("--"), QString()},
        {QStringLiteral("san marino 2"), QStringLiteral("SAN MARINO 2"), QStringLiteral("SANMARINO2")},
    };
    for (const Caso& c : casi) {
        QString v = c.in;
        EXPECT_EQ(normalizza_nome(v), c.risultato) << c.in.toStdString();
        EXPECT_EQ(v, c.variabile) << c.in.toStdString();
    }
}

TEST(Codifica, PiegaFoldsDiacriticsAndTypographicMarks)
{
    struct Caso { QString in, piegato; };
    const Caso casi[] = {
        {QStringLiteral("Zürich"), QStringLiteral("ZURICH")},
        {QStringLiteral("ZÜRICH"), QStringLiteral("ZURICH")},
        {QStringLiteral("Forlì"), QStringLiteral("FORLI")},
        {QStringLiteral("São Paulo"), QStringLiteral("SAO PAULO")},
        {QStringLiteral("Ürümqi"), QStringLiteral("URUMQI")},
        {QStringLiteral("Reykjavík"), QStringLiteral("REYKJAVIK")},
        {QStringLiteral("Façade"), QStringLiteral("FACADE")},
        {QStringLiteral("Tromsø"), QStringLiteral("TROMSO")},
        {QStringLiteral("Ærøskøbing"), QStringLiteral("AEROSKOBING")},
        {QStringLiteral("Œuilly"), QStringLiteral("OEUILLY")},
        {QStringLiteral("Straße"), QStringLiteral("STRASSE")},
        {QStringLiteral("STRAẞE"), QStringLiteral("STRASSE")},
        {QStringLiteral("Þórshöfn"), QStringLiteral("THORSHOFN")},
        {QStringLiteral("Ðakovo"), QStringLiteral("DAKOVO")},
        {QStringLiteral("Łódź"), QStringLiteral("LODZ")},
        {QStringLiteral("Đakovo"), QStringLiteral("DAKOVO")},
        {QStringLiteral("Šibenik Žabljak"), QStringLiteral("SIBENIK ZABLJAK")},
        {QStringLiteral("Zu\u0308rich"), QStringLiteral("ZURICH")},  // decomposed ü
        {QStringLiteral("D’Aguilar ‘x’"), QStringLiteral("D'AGUILAR 'X'")},
        {QStringLiteral("“Quoted” „low‟"), QStringLiteral("\"QUOTED\" \"LOW\"")},
        {QStringLiteral("Rhein–Main—Ost‐x−y"), QStringLiteral("RHEIN-MAIN-OST-X-Y")},
        {QStringLiteral("ʻAiea"), QStringLiteral("'AIEA")},
        {QStringLiteral("  a-b'c \"d\" 12 "), QStringLiteral("  A-B'C \"D\" 12 ")},  // plain stays
        {QStringLiteral("€ ƒ … ™"), QStringLiteral("€ Ƒ … ™")},
        {QString(), QString()},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(codifica::piega(c.in), c.piegato) << c.in.toStdString();
}

TEST(Codifica, PiegaWorksCharacterByCharacter)
{
    // The airport filter folds stored bytes one at a time: the fold of a text
    // must be the folds of its characters, for every byte of the code page.
    QString tutto, a_pezzi;
    for (int b = 32; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString c = codifica::da_cp1252(QByteArrayView(&byte, 1));
        tutto += c;
        a_pezzi += codifica::piega(c);
    }
    EXPECT_EQ(codifica::piega(tutto), a_pezzi);
}

TEST(Codifica, SegniPianiKeepLetters)
{
    EXPECT_EQ(codifica::segni_piani(QStringLiteral("D’Aguilar – Zürich “x”")),
              QStringLiteral("D'Aguilar - Zürich \"x\""));
    EXPECT_EQ(codifica::segni_piani(QStringLiteral("Forlì")), QStringLiteral("Forlì"));
}

TEST(Codifica, Iniziali)
{
    struct Caso { QString in, iniziali; };
    const Caso casi[] = {
        {QStringLiteral("Zürich"), QStringLiteral("ZU")}, {QStringLiteral("zurigo"), QStringLiteral("ZU")},
        {QStringLiteral("D’Aguilar"), QStringLiteral("DA")}, {QStringLiteral("Ærø"), QStringLiteral("AE")},
        {QStringLiteral("Öl"), QStringLiteral("OL")}, {QStringLiteral("Z"), QStringLiteral("Z ")},
        {QStringLiteral(" Roma"), QStringLiteral("RO")}, {QString(), QStringLiteral("  ")},
        // Punctuation and spaces among the first characters do not count.
        {QStringLiteral("L'Aquila"), QStringLiteral("LA")}, {QStringLiteral("L Aquila"), QStringLiteral("LA")},
        {QStringLiteral("'s-Hertogenbosch"), QStringLiteral("SH")}, {QStringLiteral("s Hertogenbosch"), QStringLiteral("SH")},
        {QStringLiteral("-- 7"), QStringLiteral("7 ")}, {QStringLiteral("--"), QStringLiteral("  ")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(codifica::iniziali(c.in), c.iniziali) << c.in.toStdString();
}

TEST(Codifica, EmptyArgumentGivesEmptyText)
{
    QString a, b, c;
    EXPECT_TRUE(decodifica_campo(a).isEmpty());
    EXPECT_TRUE(codifica_chiave(a).isEmpty());
    EXPECT_TRUE(decodifica_fissa(b).isEmpty());
    EXPECT_TRUE(normalizza_nome(c).isEmpty());
}

TEST(Codifica, OnlySpacesAreTrimmed)
{
    EXPECT_EQ(codifica::senza_spazi(QStringLiteral("\t a \t")), QStringLiteral("\t a \t"));
    EXPECT_EQ(codifica::senza_spazi(QStringLiteral("  a b  ")), QStringLiteral("a b"));
}

TEST(Codifica, CharactersOutsideTheCodePageAreNotRepresentable)
{
    EXPECT_TRUE(codifica::rappresentabile(QStringLiteral("Città € Œ")));
    EXPECT_FALSE(codifica::rappresentabile(QStringLiteral("Łódź")));
    EXPECT_EQ(codifica::a_cp1252(QStringLiteral("Ł")), QByteArray("?"));
}

} // namespace

namespace {

TEST(Codifica, WholeNumberOfAStoredField)
{
    struct Caso { const char* testo; int larghezza; std::optional<qint64> atteso; };
    const Caso casi[] = {
        {"+0123456", 8, 123456},    {"-0451530", 8, -451530}, {" +000300", 8, 300},
        {"42", 7, 42},              {"", 8, std::nullopt},    {"+", 8, std::nullopt},
        {"n/a", 8, std::nullopt},   {"12,5", 8, std::nullopt}, {"1 2", 8, std::nullopt},
        {"123456789012345678", 20, 123456789012345678},
        {"1234567890123456789", 20, std::nullopt},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(codifica::intero_decodificato(codifica::chiave_campo(QString::fromLatin1(c.testo), c.larghezza)),
                  c.atteso)
            << c.testo;
}

} // namespace
