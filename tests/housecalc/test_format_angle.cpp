#include "housecalc/house_console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

namespace {

// Expected texts are written with a readable degree sign; the formatter writes
// the code-page-437 byte.
std::string cp437(std::string text)
{
  for (std::size_t at; (at = text.find("\xC2\xB0")) != std::string::npos;)
    text.replace(at, 2, 1, '\xF8');
  return text;
}

struct dms_case {
  double value;
  std::uint32_t flags;
  const char* expected;
};

void PrintTo(const dms_case& c, std::ostream* os)
{
  *os << "value " << std::setprecision(15) << c.value << " flags 0x" << std::hex << c.flags;
}

class FormatAngleDms : public ::testing::TestWithParam<dms_case> {};

TEST_P(FormatAngleDms, GivesTheTextOfItsFlags)
{
  const dms_case& c = GetParam();
  EXPECT_EQ(format_angle_dms(c.value, c.flags), cp437(c.expected));
}

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, FormatAngleDms,
    ::testing::Values(
        // The usual form, flags 0.
        dms_case{123.75345, 0, " 123°45'12.4200"}, dms_case{0, 0, "   0° 0' 0.0000"},
        dms_case{5.5, 0, "   5°30' 0.0000"}, dms_case{-5.5, 0, "  -5°30' 0.0000"},
        dms_case{-0.5, 0, "  -0°30' 0.0000"}, dms_case{1000.25, 0, " 1000°15' 0.0000"},
        dms_case{-1000.25, 0, "-1000°15' 0.0000"},
        // Truncation: no rounding up to 360.
        dms_case{359.999999, 0, " 359°59'59.9964"},
        // Whole degrees beyond any integer type are still exact.
        dms_case{1e20, 0, " 100000000000000000000° 0' 0.0000"},
        // Half a second added, seconds then a double quote, no fraction.
        dms_case{29.999999999, dms_round_seconds, "  30° 0' 0\""},
        dms_case{29.9998, dms_round_seconds, "  29°59'59\""},
        // Half a minute added, stop after the minutes.
        dms_case{0.9999999, dms_round_minutes, "   1° 0'"},
        dms_case{0.99, dms_round_minutes, "   0°59'"},
        dms_case{10.9999, dms_round_minutes | dms_round_seconds, "  11° 0'"},
        // Hours.
        dms_case{12, dms_hours, "  12h 0' 0.0000"}, dms_case{-12.5, dms_hours, " -12h30' 0.0000"},
        // Zodiac form.
        dms_case{45.123456, dms_zodiac, "15 ta  7'24.4415"},
        dms_case{5.5, dms_zodiac, " 5 ar 30' 0.0000"},
        dms_case{-5.5, dms_zodiac, "-5 ar 30' 0.0000"},
        dms_case{359.5, dms_zodiac, "29 pi 30' 0.0000"},
        dms_case{45.5, dms_zodiac | dms_round_minutes, "15 ta 30"},
        dms_case{45.5, dms_zodiac | dms_round_seconds, "15 ta 30' 0\""},
        dms_case{45.5, dms_zodiac | dms_hours, "15 ta 30' 0.0000"},
        // Zodiac form outside its limits: the minus is kept, the sign index wraps.
        dms_case{-45.123456, dms_zodiac, "-15 ta  7'24.4415"},
        dms_case{405.5, dms_zodiac, "15 ta 30' 0.0000"},
        dms_case{725.25, dms_zodiac, " 5 ar 15' 0.0000"},
        dms_case{-725.25, dms_zodiac, "-5 ar 15' 0.0000"},
        dms_case{1e20, dms_zodiac, "10 cp  0' 0.0000"},
        // Values with no degrees to split.
        dms_case{std::nan(""), 0, " nan"}, dms_case{inf, 0, " inf"}, dms_case{-inf, 0, "-inf"},
        dms_case{std::nan(""), dms_zodiac, " nan"}));

}  // namespace
