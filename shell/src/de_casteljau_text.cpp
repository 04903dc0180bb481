// The construction's numbers through to_chars, which no locale changes.
#include "shell/de_casteljau_text.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <span>

#include "base/message.h"
#include "profile/de_casteljau.h"
#include "shell/program_texts.h"

namespace {

// Each number is written with one space before it, so a line reads as a label followed by its
// numbers, such as "level 0: r h r h".
void printNumber(std::FILE* out, double value)
{
    std::array<char, 32> digits = {};
    // + 0.0 writes a negative zero as 0.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value + 0.0);
    std::fputc(' ', out);
    std::fwrite(digits.data(), 1, static_cast<std::size_t>(written.ptr - digits.data()), out);
}

// Each point is written as its radius and then its height, and the line is ended after the last
// point.
void printPoints(std::FILE* out, std::span<const CurvePoint> points)
{
    for (const CurvePoint& point : points) {
        printNumber(out, point.radius);
        printNumber(out, point.height);
    }
    std::fputc('\n', out);
}

}  // namespace

// Accepts only text that from_chars reads in full as a double and that isCurveParameter allows.
// Trailing characters, empty text or an out-of-range value all give false.
bool readCurveParameter(const char* text, double& t)
{
    const char* const end = text + std::strlen(text);
    const auto read = std::from_chars(text, end, t);
    return read.ec == std::errc() && read.ptr == end && isCurveParameter(t);
}

int printDeCasteljau(std::FILE* out, const Profile& profile, double t)
{
    DeCasteljau construction;
    buildDeCasteljau(profile, t, construction);
    const int count = construction.count;
    // Level k holds count - k points, so with 4 control points levels 0 to 3 print 4, 3, 2 and 1
    // points.
    for (int level = 0; level < count; ++level) {
        std::fprintf(out, "level %d:", level);
        printPoints(out, std::span(construction.levels.at(static_cast<std::size_t>(level)))
                             .first(static_cast<std::size_t>(count - level)));
    }
    std::fputs("weights:", out);
    for (const double weight :
         std::span(construction.weights).first(static_cast<std::size_t>(count))) {
        printNumber(out, weight);
    }
    std::fputs("\npoint:", out);
    printPoints(out, std::span(&construction.point, 1));
    std::fputs("tangent:", out);
    printPoints(out, std::span(&construction.tangent, 1));
    // errno is cleared first so that any cause seen after a failed flush comes from this output;
    // with no cause set, a general message is said instead.
    errno = 0;
    if (std::fflush(out) == 0 && std::ferror(out) == 0) {
        // Only output that is fully flushed with no stream error ends the program as a quit rather
        // than a failure.
        return EXIT_QUIT;
    }
    const int cause = errno;
    sayProblem({"cannot write the construction: ",
                cause != 0 ? std::strerror(cause) : "standard output failed"});
    return EXIT_FAILED;
}
