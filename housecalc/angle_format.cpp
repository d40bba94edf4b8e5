#include "housecalc/house_console.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

void append_printf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void append_printf(std::string& out, const char* format, ...)
{
  // Whole degrees of a huge value can need up to 309 digits.
  char buf[400];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n > 0)
    out.append(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

}  // namespace

std::string format_angle_dms(double x, std::uint32_t flags)
{
  const bool negative = x < 0;
  if (std::isnan(x))
    return " nan";
  if (std::isinf(x))
    return negative ? "-inf" : " inf";

  const bool zodiac = flags & dms_zodiac;
  const char separator = (flags & dms_hours) ? 'h' : cp437_degree;
  double a = std::fabs(x);
  if (flags & dms_round_minutes)
    a += 0.5 / 60;
  if (flags & dms_round_seconds)
    a += 0.5 / 3600;

  std::string text;
  if (zodiac) {
    // Beyond one turn the sign index wraps round the twelve names. fmod is
    // exact, so the position within the turn is the true one for any size.
    const double turn = std::fmod(a, 360.0);
    int index = static_cast<int>(turn / 30);
    double within = turn - 30.0 * index;
    if (within < 0) {  // turn / 30 rounded up to the next whole sign
      --index;
      within += 30;
    }
    a = within;
    append_printf(text, "%2d %s ", static_cast<int>(a), zodiac_abbrevs[index]);
  } else {
    // Printed from the truncated double so that no value overflows an integer.
    append_printf(text, " %3.0f%c", std::trunc(a), separator);
  }

  a = (a - std::trunc(a)) * 60;
  const long minutes = static_cast<long>(a);
  append_printf(text, "%2ld", minutes);
  if (!(zodiac && (flags & dms_round_minutes)))
    text += '\'';

  if (!(flags & dms_round_minutes)) {
    a = (a - static_cast<double>(minutes)) * 60;
    const long seconds = static_cast<long>(a);
    append_printf(text, "%2ld", seconds);
    if (flags & dms_round_seconds) {
      text += '"';
    } else {
      a = (a - static_cast<double>(seconds)) * 10000;
      append_printf(text, ".%04ld", static_cast<long>(a));
    }
  }

  if (negative) {
    // The minus goes just before the first digit; two-digit degrees of the
    // zodiac form leave no blank there, so it is put in front.
    const std::size_t first_digit = text.find_first_of("0123456789");
    if (first_digit != std::string::npos && first_digit > 0 && text[first_digit - 1] == ' ')
      text[first_digit - 1] = '-';
    else
      text.insert(0, 1, '-');
  }
  return text;
}
