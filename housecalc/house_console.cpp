#include "housecalc/house_console.h"

#include <swephexp.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#include <vector>

namespace {

// The library writes 36 sectors for Gauquelin ("G") after the unused entry 0,
// and ten angle entries for every system.
constexpr int cusp_count = 37;
constexpr int angle_count = 10;

constexpr double obliquity = 23.45;

bool is_blank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string_view> split_tokens(std::string_view line)
{
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i]))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i]))
      ++i;
    if (i > start)
      tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The number the token's leading characters denote, read as in the "C"
// locale whatever the process locale is; 0 when they denote none.
double leading_number(std::string_view token)
{
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text(token);
  return strtod_l(text.c_str(), nullptr, c_locale);
}

std::string fixed6(double v)
{
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  return std::string(buf, r.ptr);
}

// The angle text with its code-page-437 degree sign in the console's encoding.
std::string angle_text(double x, std::string_view degree_sign)
{
  const std::string cp437 = format_angle_dms(x, 0);
  std::string out;
  out.reserve(cp437.size() + 1);
  for (const char c : cp437) {
    if (c == cp437_degree)
      out += degree_sign;
    else
      out += c;
  }
  return out;
}

}  // namespace

void emit_text(std::string_view text)
{
  std::fwrite(text.data(), 1, text.size(), stdout);
}

line_outcome handle_house_line(std::string_view line, std::string_view degree_sign)
{
  line = line.substr(0, std::min(line.size(), house_line_max));
  // The dialogue reads C text: a NUL ends it, whatever the line holds after.
  line = line.substr(0, line.find('\0'));

  // The test is on the raw first character: lower case only, no blanks skipped.
  if (line.empty() || line[0] == '.' || line[0] == 'q' || line[0] == 'e')
    return {line_verdict::end, {}};

  const std::vector<std::string_view> tokens = split_tokens(line);
  if (tokens.empty())
    return {line_verdict::end, {}};
  if (tokens.size() < 3)
    return {line_verdict::refused,
            "three values are needed: latitude, sidereal time and house-system letter\n"};

  const double latitude = leading_number(tokens[0]);
  const double sidereal_time = leading_number(tokens[1]);
  const char letter = tokens[2][0];
  const double armc = 15 * sidereal_time;

  std::string out;
  out += "latitude= " + fixed6(latitude) + ", sid. time= " + fixed6(sidereal_time) + ", hsy=";
  out += letter;
  out += " (eps = 23";
  out += degree_sign;
  out += "27')\n";

  // Zeroed on every call: each block comes from its own line, and the library
  // reads the Sun's declination for the Sunshine houses from angle entry 9.
  double cusps[cusp_count] = {};
  double angles[angle_count] = {};
  swe_houses_armc(armc, latitude, obliquity, static_cast<unsigned char>(letter), cusps, angles);

  char label[16];
  for (int i = 1; i <= 12; ++i) {
    std::snprintf(label, sizeof label, "house %2d  ", i);
    out += label + angle_text(cusps[i], degree_sign) + "\n";
  }
  out += "AC        " + angle_text(angles[SE_ASC], degree_sign) + "\n";
  out += "MC        " + angle_text(angles[SE_MC], degree_sign) + "\n";
  out += "Vert.     " + angle_text(angles[SE_VERTEX], degree_sign) + "\n";
  return {line_verdict::computed, std::move(out)};
}

std::string console_degree_sign()
{
  if (isatty(STDOUT_FILENO)) {
    // The user's own locale, asked without changing the process's.
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user != static_cast<locale_t>(nullptr)) {
      const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0;
      freelocale(user);
      if (utf8)
        return std::string(utf8_degree);
    }
  }
  return std::string(1, cp437_degree);
}

namespace {

// One line of standard input without its line end; characters beyond
// house_line_max are dropped, not read as a line of their own. False at end of
// input before any character.
bool read_console_line(std::FILE* in, std::string& line)
{
  line.clear();
  int c = std::getc(in);
  if (c == EOF)
    return false;
  while (c != EOF && c != '\n') {
    if (line.size() < house_line_max)
      line += static_cast<char>(c);
    c = std::getc(in);
  }
  return true;
}

}  // namespace

int house_console_loop()
{
  const std::string degree_sign = console_degree_sign();
  std::string line;
  for (;;) {
    emit_text(house_prompt);
    std::fflush(stdout);
    if (!read_console_line(stdin, line))
      return 0;
    const line_outcome outcome = handle_house_line(line, degree_sign);
    switch (outcome.verdict) {
    case line_verdict::end:
      return 0;
    case line_verdict::refused:
      std::fputs(outcome.text.c_str(), stderr);
      break;
    case line_verdict::computed:
      emit_text(outcome.text);
      break;
    }
  }
}
