#pragma once
// housecalc: asks for a latitude, a sidereal time and a house-system letter,
// and prints the twelve house cusps, the Ascendant, the MC and the Vertex as
// computed by the Swiss Ephemeris (swe_houses_armc).
//
// The dialogue is split so that one line can be handled without a console:
// handle_house_line() turns one input line into its output text, and
// house_console_loop() only reads, prompts and writes.
#include <cstdint>
#include <string>
#include <string_view>

// The two-letter sign names in zodiac order.
inline constexpr const char* zodiac_abbrevs[12] = {"ar", "ta", "ge", "cn", "le", "vi",
                                                   "li", "sc", "sa", "cp", "aq", "pi"};

// Options of format_angle_dms.
inline constexpr std::uint32_t dms_round_seconds = 0x1;  // add half a second, seconds then '"'
inline constexpr std::uint32_t dms_round_minutes = 0x2;  // add half a minute, stop after minutes
inline constexpr std::uint32_t dms_zodiac = 0x4;         // degrees within the sign and its name
inline constexpr std::uint32_t dms_hours = 0x800;        // 'h' in place of the degree sign

// The degree sign of code page 437, the console's native text.
inline constexpr char cp437_degree = '\xF8';
// The same sign in UTF-8, for a terminal that shows UTF-8.
inline constexpr std::string_view utf8_degree = "\xC2\xB0";

// An angle in degrees as degrees, minutes, seconds and ten-thousandths (or a
// shorter form chosen by flags). Every part is truncated, never rounded.
// The degree sign is the code-page-437 byte. NaN and infinities, which
// nothing can split into degrees and minutes, come out as " nan", " inf" and
// "-inf".
std::string format_angle_dms(double x, std::uint32_t flags);

// Writes text to standard output as it stands.
void emit_text(std::string_view text);

inline constexpr std::string_view house_prompt =
    "lat., sid.time, house system (dd.fraction hh.fraction character):";

// Input lines are cut to this many characters.
inline constexpr std::size_t house_line_max = 255;

enum class line_verdict {
  computed,  // text holds the echo line and the fifteen result lines
  refused,   // text holds a one-line message for standard error
  end,       // the dialogue ends; text is empty
};

struct line_outcome {
  line_verdict verdict = line_verdict::end;
  std::string text;
};

// Handles one input line (without its line end). degree_sign is written
// wherever the output shows a degree sign.
line_outcome handle_house_line(std::string_view line,
                               std::string_view degree_sign = std::string_view(&cp437_degree, 1));

// The degree sign for standard output: UTF-8 when standard output is a
// terminal whose locale uses UTF-8, the code-page-437 byte otherwise.
std::string console_degree_sign();

// The dialogue on standard input and output; returns the exit status (0).
int house_console_loop();
