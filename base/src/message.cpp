// Escaping as the line is written: printable ASCII and well-formed UTF-8
// pass as they are, so that ordinary names in any language read as typed;
// C0 and C1 controls, DEL, bytes that are no UTF-8 and the backslash itself
// are spelled out, so that the line is unambiguous and cannot be split.
#include "base/message.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* PREFIX = "vase: ";

// Lines are assembled here and written in as few calls as the line allows:
// usually one, so that a line is not interleaved with other output.
struct LineWriter {
    std::FILE* out;
    std::array<char, 512> chunk;
    std::size_t used;
    bool failed;
};

void flushChunk(LineWriter& line)
{
    if (line.used > 0 && std::fwrite(line.chunk.data(), 1, line.used, line.out) != line.used) {
        line.failed = true;
    }
    line.used = 0;
}

void put(LineWriter& line, char c)
{
    if (line.used == line.chunk.size()) {
        flushChunk(line);
    }
    line.chunk[line.used++] = c;
}

void putText(LineWriter& line, const char* text)
{
    for (; *text != '\0'; ++text) {
        put(line, *text);
    }
}

void putHexEscape(LineWriter& line, std::uint8_t byte)
{
    constexpr const char* DIGITS = "0123456789abcdef";
    put(line, '\\');
    put(line, 'x');
    put(line, DIGITS[byte >> 4U]);
    put(line, DIGITS[byte & 0x0FU]);
}

// The length of a well-formed UTF-8 sequence at `text`, 2 to 4, or 0.
int multiByteLength(const std::uint8_t* text)
{
    const std::uint8_t lead = text[0];
    int length = 0;
    std::uint32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07U;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0U) != 0x80U) {
            return 0;  // also stops at the terminating zero
        }
        point = (point << 6U) | (text[i] & 0x3FU);
    }
    constexpr std::array<std::uint32_t, 5> SMALLEST = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = point < SMALLEST[static_cast<std::size_t>(length)];
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return overlong || surrogate || point > 0x10FFFF ? 0 : length;
}

// The length of the well-formed UTF-8 sequence of a printable character at
// `text`, or 0: no C1 control either (U+0080 to U+009F, C2 80 to C2 9F,
// which terminals obey as escapes).
int printableUtf8Length(const std::uint8_t* text)
{
    const bool control = text[0] == 0xC2 && text[1] <= 0x9F;
    return control ? 0 : multiByteLength(text);
}

// Writes one character of `text` and returns how many bytes it took.
int putEscaped(LineWriter& line, const std::uint8_t* text)
{
    const std::uint8_t byte = text[0];
    switch (byte) {
    case '\\': putText(line, "\\\\"); return 1;
    case '\n': putText(line, "\\n"); return 1;
    case '\r': putText(line, "\\r"); return 1;
    case '\t': putText(line, "\\t"); return 1;
    default: break;
    }
    if (byte >= 0x20 && byte < 0x7F) {
        put(line, static_cast<char>(byte));
        return 1;
    }
    const int length = printableUtf8Length(text);
    if (length == 0) {
        putHexEscape(line, byte);
        return 1;
    }
    for (int i = 0; i < length; ++i) {
        put(line, static_cast<char>(text[i]));
    }
    return length;
}

bool writeLine(std::FILE* out, const char* prefix, MessageParts parts)
{
    LineWriter line = {.out = out, .chunk = {}, .used = 0, .failed = false};
    putText(line, prefix);
    for (const char* part : parts) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes of the same text
        const auto* text = reinterpret_cast<const std::uint8_t*>(part != nullptr ? part : "");
        while (*text != '\0') {
            text += putEscaped(line, text);
        }
    }
    put(line, '\n');
    flushChunk(line);
    return !line.failed && std::fflush(out) == 0;
}

}  // namespace

MessageNumber messageNumber(long long value)
{
    MessageNumber number = {};
    std::snprintf(number.data(), number.size(), "%lld", value);
    return number;
}

bool writeMessage(std::FILE* out, MessageParts parts) { return writeLine(out, PREFIX, parts); }

void sayProblem(MessageParts parts) { writeMessage(stderr, parts); }

void sayReport(MessageParts parts) { writeLine(stderr, "", parts); }

int utf8CharacterLength(const char* text)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes of the same text
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text);
    return bytes[0] < 0x80 ? 1 : multiByteLength(bytes);
}

void saySaved(std::FILE* out, const char* name)
{
    std::fprintf(out, "saved %s\n", name);
    std::fflush(out);
}
