#include "births/parti_data.h"

#include "tests/births/stampa.h"

#include <gtest/gtest.h>

namespace {

TEST(TagliaData, BothKeyForms)
{
    struct Caso { const char *v, *d, *m, *Y; };
    const Caso casi[] = {
        {"19501231", "31", "12", " 1950"}, {"00050101", "01", "01", " 0005"},
        {"-05000305", "05", "03", "-0500"}, {" 1582 3 5", " 5", " 3", " 1582"},
        {" -5011227", "27", "12", " -501"}, {"    01230", "30", "12", "    0"},
        {" 1583 1 4", " 4", " 1", " 1583"}, {"21001231", "31", "12", " 2100"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(taglia_data(c.v), (PartiData{c.d, c.m, c.Y})) << c.v;
}

} // namespace
