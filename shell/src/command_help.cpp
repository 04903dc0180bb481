// The text of `vase --help`.
#include "shell/command_help.h"

#include <cstring>
#include <numeric>
#include <span>

#include "shell/control_list.h"
#include "shell/program_texts.h"

namespace {

// Wide enough for the longest input of the table of controls.
constexpr int INPUT_COLUMN = 36;
constexpr int OPTION_COLUMN = 20;
// An exit status gets two spaces of indent and STATUS_COLUMN - 2 characters for its number, so
// each meaning starts, and wraps, at column 5.
constexpr int STATUS_COLUMN = 5;
// printWrapped breaks a line before a word would run past this column.
constexpr int LINE_WIDTH = 79;

// Columns count characters, not bytes: the inputs hold UTF-8 arrows.
int displayWidth(const char* text, std::size_t bytes)
{
    int width = 0;
    for (std::size_t i = 0; i < bytes && text[i] != '\0'; ++i) {
        // Only UTF-8 continuation bytes, 10xxxxxx, add nothing: a three-byte character has one
        // lead byte and two continuation bytes, so it counts 1. The loop also stops at a NUL found
        // inside `bytes`.
        width += (static_cast<unsigned char>(text[i]) & 0xC0U) == 0x80U ? 0 : 1;
    }
    return width;
}

int displayWidth(const char* text) { return displayWidth(text, std::strlen(text)); }

void printColumns(std::FILE* out, const char* left, int column, const char* right)
{
    std::fprintf(out, "  %s", left);
    const int width = displayWidth(left);
    // The two leading spaces are not counted, so `right` starts at column + 2. A left of width 12
    // at column 20 gets 8 spaces of padding; one as wide as the column or wider still gets a
    // single space.
    std::fprintf(out, "%*s%s\n", width < column ? column - width : 1, "", right);
}

void printOptions(std::FILE* out, std::span<const OptionRow> options)
{
    for (const OptionRow& option : options) {
        OptionLabel label = {};
        optionLabel(option, label);
        printColumns(out, label.data(), OPTION_COLUMN, option.meaning);
    }
}

// Writes `text` word by word from column `column`, breaking lines before
// LINE_WIDTH and starting each new line at `indent`. Returns the column
// where it stopped.
int printWrapped(std::FILE* out, const char* text, int column, int indent)
{
    while (*text != '\0') {
        const std::size_t length = std::strcspn(text, " ");
        const int width = displayWidth(text, length);
        // A word goes to a new line only when something already stands on this one, so a word
        // longer than the whole line is written on its own line and the loop still moves on.
        if (column > indent && column + 1 + width > LINE_WIDTH) {
            std::fprintf(out, "\n%*s", indent, "");
            column = indent;
        } else if (column > indent) {
            std::fputc(' ', out);
            ++column;
        }
        std::fwrite(text, 1, length, out);
        column += width;
        text += length;
        // Runs of spaces collapse into the one written between words, and spaces at the end write
        // nothing.
        text += std::strspn(text, " ");
    }
    return column;
}

void printKeysRefused(std::FILE* out, ControlTable controls)
{
    std::fputs("\nKeys that --keys refuses:\n", out);
    for (int i = 0; i < controlCount(controls); ++i) {
        const ControlBinding& row = controlAt(controls, i);
        if (row.offscreenRefusal != nullptr) {
            printColumns(out, row.input, OPTION_COLUMN, row.offscreenRefusal);
        }
    }
}

void printParagraph(std::FILE* out, std::span<const char* const> sentences)
{
    // Each sentence goes on where the one before it stopped.
    std::accumulate(sentences.begin(), sentences.end(), 0, [out](int column, const char* sentence) {
        return printWrapped(out, sentence, column, 0);
    });
    std::fputc('\n', out);
}

void printExitStatuses(std::FILE* out)
{
    std::fputs("\nExit status:\n", out);
    for (const ExitStatusRow& row : EXIT_STATUSES) {
        // The number is left-justified in STATUS_COLUMN - 2 = 3 characters after the two spaces,
        // which puts the cursor at STATUS_COLUMN, so that is passed as both the column and the
        // indent.
        std::fprintf(out, "  %-*d", STATUS_COLUMN - 2, row.status);
        printWrapped(out, row.meaning, STATUS_COLUMN, STATUS_COLUMN);
        std::fputc('\n', out);
    }
}

}  // namespace

void printHelp(std::FILE* out, ControlTable controls)
{
    std::fprintf(out, "Usage: %s\n", PROGRAM_SYNOPSIS);
    std::fputs(
        "Shows a textured vase of revolution to turn, zoom and pan with the mouse and keys, and "
        "to\n"
        "shape by the points of its profile.\n",
        out);
    std::fputs("\nOptions:\n", out);
    printOptions(out, programOptions());
    printKeysRefused(out, controls);
    std::fputs("\nWindow options, as X programs take them (GLUT is handed all but -geometry):\n",
               out);
    printOptions(out, glutOptions());
    std::fputs("\nControls:\n", out);
    for (int i = 0; i < controlCount(controls); ++i) {
        const ControlBinding& row = controlAt(controls, i);
        printColumns(out, row.input, INPUT_COLUMN, row.effect);
    }
    std::fputc('\n', out);
    printParagraph(out, TEXTURE_FILE_PARAGRAPH);
    std::fputc('\n', out);
    printParagraph(out, PROFILE_FILE_PARAGRAPH);
    printExitStatuses(out);
}
