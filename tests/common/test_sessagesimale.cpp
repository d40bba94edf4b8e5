#include "common/sessagesimale.h"

#include <gtest/gtest.h>

namespace {

struct Calcolo {
    std::optional<double> u1;
    double m1, s1, c1, u2, m2, s2, c2;
    const char* op;
    std::optional<const char*> atteso;
};

TEST(Sessagesimale, Calcolo)
{
    const Calcolo casi[] = {
        {12, 30, 0, 0, 5, 0, 0, 0, "+", "+0173000"},
        {12, 30, 0, 0, 5, 0, 0, 0, "-", "+0073000"},
        {2, 0, 0, 0, 5, 0, 0, 0, "-", "-0030000"},
        {-12, 30, 0, 0, 5, 0, 0, 0, "-", "-0173000"},
        {-12, 30, 0, 0, 5, 0, 0, 0, "+", "-0073000"},
        {178, 0, 0, 0, 5, 0, 0, 0, "+", "+1830000"},
        {-178, 0, 0, 0, 5, 0, 0, 0, "-", "-1830000"},
        {998, 0, 0, 0, 5, 0, 0, 0, "+", "+10030000"},
        {0, 0, 0, 0, 0, 0, 0, 0, "+", "+0000000"},
        {2, 0, 0, 0, 1, 30, 0, 0, "*", "+0030000"},
        {3, 0, 0, 0, 2, 0, 0, 0, "/", "+0013000"},
        {1, 0, 0, 0, 3, 0, 0, 0, "/", "+0002000"},
        {7, 0, 0, 0, 0, 0, 0, 0, "/", "ERRORE DIVISIONE PER ZERO"},
        {0, 0, 59, 60, 0, 0, 0, 0, "+", "+0000060"},
        {0, 0, 10, 50, 0, 0, 0, 0, "+", "+0000011"},
        {0, 0, 10, 49, 0, 0, 0, 0, "+", "+0000010"},
        {12, 0, 0, 0, 5, 0, 0, 0, "x", "+0000000"},
        {12, 0, 0, 0, 5, 0, 0, 0, " +", "+0000000"},
        {std::nullopt, 0, 0, 0, 5, 0, 0, 0, "+", std::nullopt},
        {std::nullopt, 0, 0, 0, 0, 0, 0, 0, "/", std::nullopt},
        {0, 30, 0, 0, 0, 0, 0, 0, "-", "+0003000"},
        {-12, 30, 0, 0, 0, 0, 0, 0, "+", "-0123000"},
    };
    for (const Calcolo& c : casi) {
        const auto r = calcolo_sessagesimale(c.u1, c.m1, c.s1, c.c1, c.u2, c.m2, c.s2, c.c2,
                                             QString::fromLatin1(c.op));
        ASSERT_EQ(r.has_value(), c.atteso.has_value()) << c.op;
        if (r)
            EXPECT_EQ(*r, QString::fromLatin1(*c.atteso))
                << (c.u1 ? *c.u1 : 0) << " " << c.m1 << " " << c.op << " " << c.u2 << " " << c.m2;
    }
}

TEST(Sessagesimale, TempoInGradi)
{
    struct Caso { QVariant in; double atteso; };
    const Caso casi[] = {
        {QStringLiteral("1.30"), 22.30}, {QStringLiteral("-1,30"), -22.30}, {QStringLiteral("T1.30"), 22.30},
        {QStringLiteral("1.30t"), 22.30}, {QStringLiteral("0.04"), 1}, {QStringLiteral("1.31"), 22.45},
        {1.30, 22.30},
    };
    for (const Caso& c : casi) {
        QVariant v = c.in;
        const auto r = tempo_in_gradi(v);
        ASSERT_TRUE(r) << c.in.toString().toStdString();
        EXPECT_NEAR(*r, c.atteso, 1e-9) << c.in.toString().toStdString();
    }
    QVariant v = QStringLiteral("1.30");
    tempo_in_gradi(v);
    EXPECT_EQ(v.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(v.toDouble(), 1.3);
}

TEST(Sessagesimale, GradiInTempo)
{
    struct Caso { QVariant in; double atteso; };
    const Caso casi[] = {
        {QStringLiteral("12.30"), 0.50},  {QStringLiteral("15.00G"), 1}, {QStringLiteral("g15"), 1},
        {QStringLiteral("-12.30"), -0.50}, {QStringLiteral("7.31"), 0.3004}, {QStringLiteral("22.29"), 1.2956},
        {QStringLiteral("359.59"), 23.5956}, {QStringLiteral("-012.2900"), -0.4956},
        {QStringLiteral("-100.0000"), -6.4}, {QStringLiteral("+000.0000"), 0},
    };
    for (const Caso& c : casi) {
        QVariant v = c.in;
        const auto r = gradi_in_tempo(v);
        ASSERT_TRUE(r) << c.in.toString().toStdString();
        EXPECT_NEAR(*r, c.atteso, 1e-9) << c.in.toString().toStdString();
    }
    QVariant v = QStringLiteral("12.30");
    gradi_in_tempo(v);
    EXPECT_EQ(v.toString(), QStringLiteral("12,30"));
}

TEST(Sessagesimale, DecimaliInSessagesimali)
{
    struct Caso { const char* in; double atteso; const char* dopo; };
    const Caso casi[] = {
        {"12,5", 12.30, "12,5"}, {"12,5C", 12.30, "12,5"}, {"12,5c", 12.30, "12,5"},
        {"-0,75", -0.45, "-0,75"}, {"0,999", 0.5994, "0,999"},
    };
    for (const Caso& c : casi) {
        QVariant v = QString::fromLatin1(c.in);
        const auto r = decimali_in_sessagesimali(v);
        ASSERT_TRUE(r) << c.in;
        EXPECT_NEAR(*r, c.atteso, 1e-9) << c.in;
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.dopo));
    }
}

TEST(Sessagesimale, ParteFrazionaria)
{
    EXPECT_NEAR(parte_frazionaria(3.25), 0.25, 1e-12);
    EXPECT_NEAR(parte_frazionaria(-3.25), -0.25, 1e-12);
}

TEST(Sessagesimale, NonNumbersAreReportedNotGuessed)
{
    QVariant a = QStringLiteral(""), b = QStringLiteral("abc"), c = QStringLiteral("x1");
    EXPECT_FALSE(tempo_in_gradi(a));
    EXPECT_FALSE(gradi_in_tempo(b));
    EXPECT_FALSE(decimali_in_sessagesimali(c));
}

} // namespace
