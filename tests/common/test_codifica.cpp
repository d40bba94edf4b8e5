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
        {QStringLiteral("Forlì"), QStringLiteral("FORLÌ"), QStringLiteral("FORL")},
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
