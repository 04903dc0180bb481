// The profile file's text, read and written. Numbers go through
// from_chars and to_chars: no locale can change them, and the shortest
// digits to_chars writes read back as the very same float.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <system_error>

#include "base/constant_text.h"
#include "profile/profile_file.h"

namespace {

constexpr auto FIRST_LINE =
    ConstantText<48>{}.add("expected ").add(PROFILE_FILE_FIRST_LINE).add(" as the first line");
constexpr auto NUMBER_TOO_LARGE =
    ConstantText<40>{}.add("a number's magnitude is over ").addWhole(PROFILE_MAX_MAGNITUDE);
constexpr auto TOO_MANY =
    ConstantText<24>{}.add("more than ").add(PROFILE_MAX_POINTS).add(" points");
constexpr auto TOO_FEW =
    ConstantText<24>{}.add("fewer than ").add(PROFILE_MIN_POINTS).add(" points");

constexpr const char* REASON_FIRST_LINE = FIRST_LINE.text();
constexpr const char* REASON_TWO_NUMBERS = "expected two numbers, RADIUS HEIGHT";
constexpr const char* REASON_NOT_FINITE = "a number is not finite";
constexpr const char* REASON_NUMBER_TOO_LARGE = NUMBER_TOO_LARGE.text();
constexpr const char* REASON_NEGATIVE_RADIUS = "the radius is negative";
constexpr const char* REASON_TOO_MANY = TOO_MANY.text();
constexpr const char* REASON_TOO_FEW = TOO_FEW.text();

// One line of the text, without its line end (a '\r' before the '\n' too).
struct TextLine {
    std::string_view text;
    int number;
};

// Cuts the next line off `rest`; false when nothing is left.
bool nextLine(std::string_view& rest, TextLine& line)
{
    if (rest.empty()) {
        return false;
    }
    const std::size_t end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    line = {text, line.number + 1};
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// For a number from_chars found out of range: whether it is too large rather
// than too close to zero. The place of its first significant digit plus its
// exponent says which.
bool beyondLargest(std::string_view number)
{
    std::size_t at = number.starts_with('-') ? 1 : 0;
    long long place = 0;
    bool significant = false;
    for (; at < number.size() && isDigit(number[at]); ++at) {
        significant = significant || number[at] != '0';
        place += significant ? 1 : 0;
    }
    if (!significant && at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && number[at] == '0'; ++at) {
            --place;
        }
    }
    const std::size_t e = number.find_first_of("eE");
    if (e == std::string_view::npos) {
        return place > 0;
    }
    std::string_view exponent = number.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    exponent.remove_prefix(exponent.starts_with('-') || exponent.starts_with('+') ? 1 : 0);
    long long power = 0;
    const auto [end, error] =
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    static_cast<void>(end);
    if (error == std::errc::result_out_of_range) {
        return !negative;
    }
    // place + exponent > 0, written so that no sum can overflow.
    return negative ? place > power : power > -place;
}

// One coordinate: a whole decimal number, finite, within the magnitude
// allowed. A number too close to zero for a float is the nearest float.
bool readNumber(std::string_view token, float& value, const char*& reason)
{
    const char* const first = token.data();
    const char* const last = first + token.size();
    double exact = 0.0;
    const auto [end, error] = std::from_chars(first, last, exact);
    if (end != last || (error != std::errc() && error != std::errc::result_out_of_range)) {
        reason = REASON_TWO_NUMBERS;
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        if (beyondLargest(token)) {
            reason = REASON_NUMBER_TOO_LARGE;
            return false;
        }
        exact = std::copysign(0.0, token.starts_with('-') ? -1.0 : 1.0);
    }
    if (!std::isfinite(exact)) {
        reason = REASON_NOT_FINITE;
        return false;
    }
    if (std::fabs(exact) > static_cast<double>(PROFILE_MAX_MAGNITUDE)) {
        reason = REASON_NUMBER_TOO_LARGE;
        return false;
    }
    const auto parsed = std::from_chars(first, last, value);
    if (parsed.ec != std::errc()) {
        value = static_cast<float>(exact);
    }
    return true;
}

// What an editor may put first in a UTF-8 file, and only there.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr char COMMENT = '#';

// "RADIUS HEIGHT", separated and surrounded by spaces or tabs, perhaps a
// comment after them, nothing else.
bool readPoint(std::string_view text, ProfilePoint& point, const char*& reason)
{
    text = trimmed(text.substr(0, text.find(COMMENT)));
    std::size_t gap = 0;
    while (gap < text.size() && !isSpace(text[gap])) {
        ++gap;
    }
    const std::string_view radius = text.substr(0, gap);
    const std::string_view height = trimmed(text.substr(gap));
    if (radius.empty() || height.empty() || std::ranges::any_of(height, isSpace)) {
        reason = REASON_TWO_NUMBERS;
        return false;
    }
    if (!readNumber(radius, point.radius, reason) || !readNumber(height, point.height, reason)) {
        return false;
    }
    if (point.radius < 0.0F) {
        reason = REASON_NEGATIVE_RADIUS;
        return false;
    }
    return true;
}

bool isIgnored(std::string_view text)
{
    text = trimmed(text);
    return text.empty() || text.front() == COMMENT;
}

bool refuse(ProfileProblem& problem, int line, const char* reason)
{
    problem = {line, reason};
    return false;
}

}  // namespace

bool parseProfileText(std::span<const char> text, Profile& profile, ProfileProblem& problem)
{
    std::string_view rest(text.data(), text.size());
    if (rest.starts_with(BYTE_ORDER_MARK)) {
        rest.remove_prefix(BYTE_ORDER_MARK.size());
    }
    TextLine line = {{}, 0};
    if (!nextLine(rest, line) || line.text != PROFILE_FILE_FIRST_LINE) {
        return refuse(problem, 1, REASON_FIRST_LINE);
    }
    Profile read = {};
    while (nextLine(rest, line)) {
        if (isIgnored(line.text)) {
            continue;
        }
        if (read.count == PROFILE_MAX_POINTS) {
            return refuse(problem, line.number, REASON_TOO_MANY);
        }
        const char* reason = nullptr;
        if (!readPoint(line.text, read.points[static_cast<std::size_t>(read.count)], reason)) {
            return refuse(problem, line.number, reason);
        }
        ++read.count;
    }
    if (read.count < PROFILE_MIN_POINTS) {
        return refuse(problem, 0, REASON_TOO_FEW);
    }
    profile = read;
    return true;
}

namespace {

// Appends `piece` at `length`; false when it does not fit.
bool append(std::span<char> out, std::size_t& length, std::string_view piece)
{
    if (piece.size() > out.size() - length) {
        return false;
    }
    std::memcpy(out.data() + length, piece.data(), piece.size());
    length += piece.size();
    return true;
}

bool appendNumber(std::span<char> out, std::size_t& length, float value)
{
    std::array<char, 32> digits = {};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() &&
           append(out, length,
                  std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

}  // namespace

int formatProfileText(const Profile& profile, std::span<char> out)
{
    std::size_t length = 0;
    bool fits = append(out, length, PROFILE_FILE_FIRST_LINE) && append(out, length, "\n");
    for (const ProfilePoint& point : profilePoints(profile)) {
        fits = fits && appendNumber(out, length, point.radius) && append(out, length, " ") &&
               appendNumber(out, length, point.height) && append(out, length, "\n");
    }
    return fits ? static_cast<int>(length) : -1;
}
