/*
 * Feeds whole text lines to handle_house_line and checks the verdict and the text that come back:
 * an ending line, a refusal, or a computed block of sixteen lines. The block is split by lines_of,
 * and printed_angle checks a line's label and has parse_dms turn the rest back into degrees. Those
 * degrees are compared with angles worked out here from trigonometric formulas, by distance round
 * the circle. Table-driven tests hold the verdicts, the echo line and the angles; single tests
 * cover NUL bytes, the 255-character cut, huge values and independence from earlier calls.
 */
#include "housecalc/house_console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Line ends are dropped and an empty line in the middle is kept as an empty string, so "a\n\nb"
// gives three entries. An empty text gives no entries, which is why callers check the size or use
// at(0).
std::vector<std::string> lines_of(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));  // a last line without its end
  return lines;
}

// Degrees from the console's flags-0 form " ddd°mm'ss.ffff" (code-page-437
// degree sign), or nothing when the text has another form.
std::optional<double> parse_dms(const std::string& text)
{
  const std::size_t deg = text.find('\xF8');
  // The size test comes before the indexing, so deg + 3 and deg + 6 are inside the text when they
  // are read. For "  45°30' 0.0000" deg is 4, the size is 4 + 11 = 15, the minute mark stands at 7
  // and the point at 10.
  if (deg == std::string::npos || text.size() != deg + 1 + 3 + 2 + 1 + 4 || text[deg + 3] != '\'' ||
      text[deg + 6] != '.')
    return std::nullopt;
  const std::string d = text.substr(0, deg);
  // The sign is taken from the text because the number loses it when the whole degrees are zero: "
  // -0°30' 0.0000" must give -0.5, and -0 does not compare as less than zero.
  const bool negative = d.find('-') != std::string::npos;
  const double degrees = std::abs(std::strtod(d.c_str(), nullptr));
  const double minutes = std::strtod(text.substr(deg + 1, 2).c_str(), nullptr);
  // Seven characters cover "ss.ffff"; strtod skips the blank that pads seconds below ten.
  const double seconds = std::strtod(text.substr(deg + 4, 7).c_str(), nullptr);
  const double value = degrees + minutes / 60 + seconds / 3600;
  return negative ? -value : value;
}

constexpr double rad = M_PI / 180;

double norm360(double a)
{
  // fmod keeps the sign of its first argument, so -30 stays -30 and needs the added turn to become
  // 330, while 750 becomes 30 directly.
  a = std::fmod(a, 360);
  return a < 0 ? a + 360 : a;
}

// Shortest distance round the circle, in degrees.
double arc_distance(double a, double b)
{
  // The half turn is added before the reduction and taken off after it, so values on either side
  // of 0 compare as near: 359.9999 and 0.0001 give 539.9998, then 179.9998, then a distance of
  // 0.0002.
  return std::abs(norm360(a - b + 180) - 180);
}

// Textbook angles from ARMC, latitude and obliquity (degrees), valid outside
// the polar circles.
double textbook_mc(double armc, double eps)
{
  // atan2 takes both signs into account, so the result falls in the same half of the circle as
  // ARMC; a plain arctangent of the quotient could not tell 180 from 0.
  return norm360(std::atan2(std::sin(armc * rad), std::cos(armc * rad) * std::cos(eps * rad)) / rad);
}

double textbook_asc(double armc, double lat, double eps)
{
  // The minus belongs to the second argument alone: moving it to the first would give the opposite
  // point, 180 degrees away. With ARMC 180, latitude 45.5 and obliquity 23.45 the arguments are -1
  // and about -0.405, which gives about -112 and, reduced, 248.
  return norm360(std::atan2(std::cos(armc * rad), -(std::sin(armc * rad) * std::cos(eps * rad) +
                                                     std::tan(lat * rad) * std::sin(eps * rad))) /
                 rad);
}

// The Vertex is the Ascendant of the opposite meridian at the co-latitude.
double textbook_vertex(double armc, double lat, double eps)
{
  // The co-latitude keeps the hemisphere's sign: 45.5 gives 44.5 and -33.9 gives -56.1.
  const double colat = lat >= 0 ? 90 - lat : -90 - lat;
  return textbook_asc(armc + 180, colat, eps);
}

// Printed values are truncated to a ten-thousandth of an arc second.
constexpr double printed_tolerance = 1e-4 / 3600 + 1e-9;

// The angle printed after a label such as "house  1  " or "AC        ".
double printed_angle(const std::string& line, const std::string& label)
{
  // Expectations that do not stop the test are used here because the fatal ASSERT macros need a
  // function returning void. The line must be at least as long as the label, or the substr after
  // this check throws.
  EXPECT_EQ(line.substr(0, label.size()), label);
  const std::optional<double> v = parse_dms(line.substr(label.size()));
  EXPECT_TRUE(v.has_value()) << "not a flags-0 angle: " << line;
  // NaN makes the caller's range and tolerance checks fail as well, since no comparison with it
  // holds; a number such as 0 could pass for a real angle.
  return v.value_or(std::nan(""));
}

// ---------------------------------------------------------------------------

struct verdict_case {
  const char* line;
  line_verdict verdict;
};

// GoogleTest finds this overload by the argument's type and shows the input line in a failure
// instead of the bytes of the struct.
void PrintTo(const verdict_case& c, std::ostream* os)
{
  *os << '"' << c.line << '"';
}

class HouseLineVerdict : public ::testing::TestWithParam<verdict_case> {};

TEST_P(HouseLineVerdict, EndsRefusesOrComputes)
{
  const line_outcome outcome = handle_house_line(GetParam().line);
  EXPECT_EQ(outcome.verdict, GetParam().verdict);
  if (outcome.verdict == line_verdict::end) {
    EXPECT_EQ(outcome.text, "");
  }
}

// The ending characters count only in the first column and only in lower case: " q 10 P" and "Q 10
// P" go on to be read as tokens. Likewise ".5" ends while "0.5" computes. A line of blanks ends
// too, one or two tokens are refused, and tokens after the third change nothing in the verdict.
INSTANTIATE_TEST_SUITE_P(
    Table, HouseLineVerdict,
    ::testing::Values(verdict_case{"", line_verdict::end}, verdict_case{"q", line_verdict::end},
                      verdict_case{"e", line_verdict::end}, verdict_case{".", line_verdict::end},
                      verdict_case{".5 10 P", line_verdict::end},
                      verdict_case{"q 10 P", line_verdict::end},
                      verdict_case{"exit", line_verdict::end}, verdict_case{"   ", line_verdict::end},
                      verdict_case{" \t \r", line_verdict::end},
                      verdict_case{" q 10 P", line_verdict::computed},
                      verdict_case{"Q 10 P", line_verdict::computed},
                      verdict_case{"E 10 P", line_verdict::computed},
                      verdict_case{"0.5 10 P", line_verdict::computed},
                      verdict_case{"45.5 12 P extra tokens", line_verdict::computed},
                      verdict_case{"45.5", line_verdict::refused},
                      verdict_case{"45.5 12", line_verdict::refused},
                      verdict_case{"  45.5 \t 12  ", line_verdict::refused}));

TEST(HouseLineRefusal, IsOneLineForStandardError)
{
  const line_outcome outcome = handle_house_line("45.5 12");
  ASSERT_EQ(outcome.verdict, line_verdict::refused);
  // Needed before the next check: for an empty text find gives npos and size() - 1 wraps round to
  // the same value, so the comparison would hold.
  ASSERT_FALSE(outcome.text.empty());
  EXPECT_EQ(outcome.text.find('\n'), outcome.text.size() - 1);
}

// ---------------------------------------------------------------------------

struct echo_case {
  const char* line;
  // The first output line up to the house letter; the test appends the obliquity part, which is
  // the same for every case.
  const char* echo;
};

void PrintTo(const echo_case& c, std::ostream* os)
{
  *os << '"' << c.line << '"';
}

class HouseLineEcho : public ::testing::TestWithParam<echo_case> {};

TEST_P(HouseLineEcho, ConvertsTheTokens)
{
  const line_outcome outcome = handle_house_line(GetParam().line);
  ASSERT_EQ(outcome.verdict, line_verdict::computed);
  const std::vector<std::string> lines = lines_of(outcome.text);
  ASSERT_FALSE(lines.empty());
  // The literal is split after \xF8 because a hex escape takes in every hex digit that follows,
  // and would swallow the 27.
  EXPECT_EQ(lines[0], std::string(GetParam().echo) + " (eps = 23\xF8" "27')");
}

// A number is read as far as it makes sense: "12abc" gives 12, "3x" gives 3 and "abc" gives 0. Six
// decimals are written, and only the first character of the third token is used, in the case it
// was typed.
INSTANTIATE_TEST_SUITE_P(
    Table, HouseLineEcho,
    ::testing::Values(
        echo_case{"45.5 12 P", "latitude= 45.500000, sid. time= 12.000000, hsy=P"},
        echo_case{" q 10 P", "latitude= 0.000000, sid. time= 10.000000, hsy=P"},
        echo_case{"abc 10 P", "latitude= 0.000000, sid. time= 10.000000, hsy=P"},
        echo_case{"12abc 3x Kxyz", "latitude= 12.000000, sid. time= 3.000000, hsy=K"},
        echo_case{"-33.25 -1.5 p", "latitude= -33.250000, sid. time= -1.500000, hsy=p"},
        // Only a decimal point makes a fraction.
        echo_case{"1,5 2,75 E", "latitude= 1.000000, sid. time= 2.000000, hsy=E"},
        echo_case{"+.5 1e1 R", "latitude= 0.500000, sid. time= 10.000000, hsy=R"},
        echo_case{"123.4567891 99 B", "latitude= 123.456789, sid. time= 99.000000, hsy=B"},
        echo_case{"\t45.5\t12\tP", "latitude= 45.500000, sid. time= 12.000000, hsy=P"},
        // The letter is text, never a format.
        echo_case{"45.5 12 %", "latitude= 45.500000, sid. time= 12.000000, hsy=%"},
        echo_case{"45.5 12 %s%n", "latitude= 45.500000, sid. time= 12.000000, hsy=%"}));

TEST(HouseLineEchoHuge, WritesEveryDigitOfAHugeValue)
{
  // 1e300 takes 301 digits before the point: far more than a 256-character line.
  const line_outcome outcome = handle_house_line("1e300 -1e300 P");
  ASSERT_EQ(outcome.verdict, line_verdict::computed);
  const std::string echo = lines_of(outcome.text).at(0);
  const std::string latitude = echo.substr(0, echo.find(','));
  EXPECT_EQ(latitude.rfind("latitude= 1", 0), 0u) << echo;
  // The 7 stands for the decimal point and six decimals after the 301 digits; the text was cut at
  // the comma, so nothing else is counted.
  EXPECT_EQ(latitude.size(), std::string("latitude= ").size() + 301 + 7) << echo;
  EXPECT_NE(echo.find(", sid. time= -1"), std::string::npos) << echo;
  const std::string tail = ", hsy=P (eps = 23\xF8" "27')";
  EXPECT_EQ(echo.substr(echo.size() - tail.size()), tail);
}

// ---------------------------------------------------------------------------

TEST(HouseLineBlock, HasTheEchoTwelveHousesAndThreeAngles)
{
  const line_outcome outcome = handle_house_line("45.5 12 P");
  ASSERT_EQ(outcome.verdict, line_verdict::computed);
  // Checked on the raw text, because lines_of gives the same entries with or without the last line
  // end.
  ASSERT_EQ(outcome.text.back(), '\n');
  const std::vector<std::string> lines = lines_of(outcome.text);
  // One echo, twelve houses and three angles. The echo has index 0, so house i is found at
  // lines[i].
  ASSERT_EQ(lines.size(), 16u);
  for (int i = 1; i <= 12; ++i) {
    std::ostringstream label;
    label << "house " << (i < 10 ? " " : "") << i << "  ";
    const double cusp = printed_angle(lines[i], label.str());
    EXPECT_GE(cusp, 0);
    EXPECT_LT(cusp, 360);
  }
  // The returned angles are not needed here; the calls are made for the label and form checks
  // inside printed_angle.
  printed_angle(lines[13], "AC        ");
  printed_angle(lines[14], "MC        ");
  printed_angle(lines[15], "Vert.     ");
}

TEST(HouseLineBlock, PercentLetterChangesNothingElseInTheEcho)
{
  const std::string with_p = lines_of(handle_house_line("45.5 12 P").text).at(0);
  const std::string with_percent = lines_of(handle_house_line("45.5 12 %").text).at(0);
  ASSERT_EQ(with_p.size(), with_percent.size());
  // Moves past "hsy=" to the letter itself. The equal sizes asserted above make the same index
  // valid in both texts.
  const std::size_t at = with_p.find("hsy=P") + 4;
  EXPECT_EQ(with_percent[at], '%');
  EXPECT_EQ(with_percent.substr(0, at), with_p.substr(0, at));
  EXPECT_EQ(with_percent.substr(at + 1), with_p.substr(at + 1));
}

TEST(HouseLineBlock, WritesTheDegreeSignItIsGiven)
{
  const line_outcome cp = handle_house_line("45.5 12 P");
  const line_outcome utf8 = handle_house_line("45.5 12 P", utf8_degree);
  ASSERT_EQ(utf8.verdict, line_verdict::computed);
  EXPECT_EQ(utf8.text.find('\xF8'), std::string::npos);
  EXPECT_NE(lines_of(utf8.text).at(0).find("(eps = 23\xC2\xB0" "27')"), std::string::npos);
  // Same text otherwise: one more byte for each of the sixteen degree signs.
  std::string back = utf8.text;
  for (std::size_t at; (at = back.find("\xC2\xB0")) != std::string::npos;)
    back.replace(at, 2, 1, '\xF8');
  EXPECT_EQ(back, cp.text);
  EXPECT_EQ(utf8.text.size(), cp.text.size() + 16);
}

TEST(HouseLineBlock, EveryBlockComesFromItsOwnLine)
{
  // The two calls in between use another latitude, time and letter, so anything kept from them
  // would show up as a difference in the repeated block.
  const std::string first = handle_house_line("45.5 12 P").text;
  handle_house_line("60 3 G");
  handle_house_line("-20 5 I");
  EXPECT_EQ(handle_house_line("45.5 12 P").text, first);
}

// ---------------------------------------------------------------------------

// A NUL ends the line as it ends a C text: what follows it is never read, so
// no NUL house letter reaches the library.
TEST(HouseLineNul, EndsTheLineWhereItStands)
{
  using namespace std::string_literals;
  const std::string whole = handle_house_line("45.5 12 P").text;
  // The s suffix keeps the characters after the NUL in the string; a plain literal would be cut
  // there on conversion and the test would prove nothing.
  EXPECT_EQ(handle_house_line("45.5 12 P\0 garbage 99 K"s).text, whole);

  // What stands before the NUL decides: nothing or only blanks ends, and two tokens are refused
  // although a letter follows the NUL.
  EXPECT_EQ(handle_house_line("\0 45.5 12 P"s).verdict, line_verdict::end);
  EXPECT_EQ(handle_house_line("45.5 12 \0"s).verdict, line_verdict::refused);
  EXPECT_EQ(handle_house_line("45.5 12\0 P"s).verdict, line_verdict::refused);
  EXPECT_EQ(handle_house_line("   \0q"s).verdict, line_verdict::end);
}

// ---------------------------------------------------------------------------

TEST(HouseLineCut, KeepsTheFirst255Characters)
{
  // Exactly 255 characters: the letter at the last place counts.
  std::string line = "45.5 12 ";
  // Padding to 254 puts the letter at index 254, the last one kept; the longer line below puts it
  // at index 255.
  line.resize(254, ' ');
  line += 'P';
  ASSERT_EQ(line.size(), 255u);
  EXPECT_EQ(handle_house_line(line).verdict, line_verdict::computed);

  // One more: the letter falls beyond the cut, two tokens remain.
  std::string longer = "45.5 12 ";
  longer.resize(255, ' ');
  longer += 'P';
  EXPECT_EQ(handle_house_line(longer).verdict, line_verdict::refused);

  // A first token longer than the cut leaves one token.
  std::string long_token = "1" + std::string(254, '0') + " 12 P";
  EXPECT_EQ(handle_house_line(long_token).verdict, line_verdict::refused);
}

// ---------------------------------------------------------------------------

TEST(HouseLineExtremes, EveryLetterAndExtremeValueGivesAFullBlock)
{
  const char* values[] = {"0", "45.5", "-89.999", "90", "-90", "400", "1e300", "-1e300", "inf", "nan"};
  // NUL ends the line (HouseLineNul); every other byte is a house letter.
  for (int letter = 1; letter < 256; ++letter) {
    // These bytes are blanks that separate tokens, so as a house letter they would leave only two
    // tokens and the line would be refused.
    if (letter == ' ' || (letter >= '\t' && letter <= '\r'))
      continue;
    for (const char* lat : values) {
      for (const char* st : {"12", "-7.5", "1e300", "nan"}) {
        const std::string line = std::string(lat) + " " + st + " " + static_cast<char>(letter);
        const line_outcome outcome = handle_house_line(line);
        ASSERT_EQ(outcome.verdict, line_verdict::computed) << line;
        // Only the number of lines is checked, since NaN or infinite input need not give angles in
        // the degree form that parse_dms reads.
        ASSERT_EQ(lines_of(outcome.text).size(), 16u) << line;
      }
    }
  }
}

// ---------------------------------------------------------------------------

struct angles_case {
  double latitude;
  // In hours; it may lie outside 0 to 24.
  double sidereal_time;
  char letter;
};

void PrintTo(const angles_case& c, std::ostream* os)
{
  *os << c.latitude << " " << c.sidereal_time << " " << c.letter;
}

class HouseLineAngles : public ::testing::TestWithParam<angles_case> {};

TEST_P(HouseLineAngles, MatchTheTextbookFormulas)
{
  const angles_case& c = GetParam();
  std::ostringstream line;
  // The stream writes six significant digits by default, so table values must fit in them;
  // otherwise the line and the formulas would work from different numbers.
  line << c.latitude << ' ' << c.sidereal_time << ' ' << c.letter;
  const line_outcome outcome = handle_house_line(line.str());
  ASSERT_EQ(outcome.verdict, line_verdict::computed);
  const std::vector<std::string> lines = lines_of(outcome.text);
  ASSERT_EQ(lines.size(), 16u);

  // The 23°27' shown in the echo, as a decimal: 27 / 60 = 0.45.
  const double eps = 23.45;
  // An hour is 15 degrees, so 12 gives 180. Times such as 30 or -5 give 450 and -75, which need no
  // reduction because sine and cosine repeat.
  const double armc = 15 * c.sidereal_time;
  const double asc = textbook_asc(armc, c.latitude, eps);
  EXPECT_NEAR(arc_distance(printed_angle(lines[13], "AC        "), asc), 0, printed_tolerance);
  EXPECT_NEAR(arc_distance(printed_angle(lines[14], "MC        "), textbook_mc(armc, eps)), 0,
              printed_tolerance);
  // The Vertex formula needs the co-latitude outside the polar circles too.
  if (std::abs(c.latitude) > eps) {
    // Latitude 10 is left out, as its co-latitude 80 lies beyond the polar circle at 66.55;
    // latitude 40 gives 50 and is checked.
    EXPECT_NEAR(arc_distance(printed_angle(lines[15], "Vert.     "), textbook_vertex(armc, c.latitude, eps)),
                0, printed_tolerance);
  }

  if (c.letter == 'E' || c.letter == 'A') {
    // Equal houses from the Ascendant.
    for (int k = 1; k <= 12; ++k) {
      std::ostringstream label;
      label << "house " << (k < 10 ? " " : "") << k << "  ";
      // The expected cusp may pass 360, and arc_distance reduces it: an Ascendant near 248 puts
      // house 12 at 578, which is 218.
      EXPECT_NEAR(arc_distance(printed_angle(lines[k], label.str()), asc + 30 * (k - 1)), 0,
                  printed_tolerance)
          << "house " << k;
    }
  }
}

// Latitudes stay below 66.55 north or south, where the Ascendant formula holds. The P and K rows
// check the three angles only; their cusps are not compared.
INSTANTIATE_TEST_SUITE_P(Table, HouseLineAngles,
                         ::testing::Values(angles_case{45.5, 12, 'E'}, angles_case{45.5, 12, 'A'},
                                           angles_case{-33.9, 7.25, 'E'}, angles_case{60, 20.5, 'A'},
                                           angles_case{51.5, 3.3, 'P'}, angles_case{10, 30, 'E'},
                                           angles_case{40, -5, 'K'}));

}  // namespace
