#include "common/formato.h"

#include <gtest/gtest.h>

namespace {

TEST(Formato, DigitPatterns)
{
    struct Caso { double v; const char* pattern; const char* atteso; };
    const Caso casi[] = {
        {5, "0", "5"},           {0, "0", "0"},           {1, "00", "01"},
        {31, "00", "31"},        {0, "000", "000"},       {99, "000", "099"},
        {-1, "000", "-001"},     {-180, "000", "-180"},   {180, "000", "180"},
        {-500, "0000", "-0500"}, {-5, "0000", "-0005"},   {0, "0000", "0000"},
        {999, "0000", "0999"},   {1950, "0000", "1950"},  {12345, "0000", "12345"},
        {1950, "#0000", "1950"}, {5, "#0000", "0005"},    {-500, "#0000", "-0500"},
        {-1, "00.0000", "-01,0000"}, {3.3, "00.0000", "03,3000"}, {-5.3, "00.0000", "-05,3000"},
        {0, "00.0000", "00,0000"},   {-0.0, "00.0000", "00,0000"}, {-0.00001, "00.0000", "00,0000"},
        {12.3045, "####.0000", "12,3045"}, {0.3, "####.0000", ",3000"}, {-45.153, "####.0000", "-45,1530"},
        {0, "####.0000", ",0000"},   {180, "####.0000", "180,0000"}, {-0.3, "####.0000", "-,3000"},
        {12.3456, "#000.0000", "012,3456"},
        {0, "###", ""},   {45.6, "###", "46"}, {100, "###", "100"}, {0.4, "###", ""}, {0.5, "###", "1"},
        {2.5, "0", "3"},  {-2.5, "0", "-3"},
        {1e20, "0", "100000000000000000000"}, {1.005, "0.00", "1,01"}, {4e15 + 2, "0", "4000000000000002"}, {-12345678.98765, "00.0000", "-12345678,9877"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(formato(c.v, c.pattern), QString::fromUtf8(c.atteso)) << c.v << " " << c.pattern;
}

TEST(Formato, DecimalCommaNumbers)
{
    struct Caso { const char* testo; bool numero; double valore; };
    const Caso casi[] = {
        {"12,5", true, 12.5},   {" -1,30 ", true, -1.3}, {"+01,00    ", true, 1.0},
        {",3000", true, 0.3},   {"-,3000", true, -0.3},  {"0", true, 0},
        {"1950", true, 1950},   {"12.5", false, 0},      {"", false, 0},
        {"   ", false, 0},      {"n/a", false, 0},       {"-", false, 0},
        {"1,2,3", false, 0},    {"12a", false, 0},       {",", false, 0},
    };
    for (const Caso& c : casi) {
        const auto r = numero_virgola(QString::fromUtf8(c.testo));
        ASSERT_EQ(r.has_value(), c.numero) << c.testo;
        if (c.numero)
            EXPECT_DOUBLE_EQ(*r, c.valore) << c.testo;
    }
}

TEST(Formato, ShortestNumberText)
{
    EXPECT_EQ(testo_numero(-0.4956), QStringLiteral("-0,4956"));
    EXPECT_EQ(testo_numero(-6.4), QStringLiteral("-6,4"));
    EXPECT_EQ(testo_numero(0), QStringLiteral("0"));
    EXPECT_EQ(testo_numero(0.3 + 0.0004), QStringLiteral("0,3004"));
    EXPECT_EQ(testo_numero(12), QStringLiteral("12"));
}

} // namespace
