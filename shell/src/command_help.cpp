// The text of `vase --help`.
#include "shell/command_help.h"

#include <array>
#include <cstring>

#include "shell/control_list.h"

namespace {

constexpr std::array<OptionRow, 4> PROGRAM_OPTIONS = {{
    {"PICTURE", "a PNG or JPEG picture to use as the texture in place of VentPrairie.raw"},
    {"-h, --help", "print the usage, the options and the controls, and exit"},
    {"--version", "print the version and exit"},
    {"--", "end of options: what follows is the picture, even if it starts with -"},
}};

constexpr std::array<OptionRow, 7> GLUT_OPTIONS = {{
    {"-display DISPLAY", "the X server to open the window on"},
    {"-geometry WxH+X+Y", "the window's size and place (300 x 300 at (50, 50) without it)"},
    {"-iconic", "start with the window iconified"},
    {"-direct", "insist on direct rendering"},
    {"-indirect", "render through the X server"},
    {"-gldebug", "check for OpenGL errors after every frame"},
    {"-sync", "talk to the X server synchronously"},
}};

// Wide enough for the longest input of the table of controls.
constexpr int INPUT_COLUMN = 36;
constexpr int OPTION_COLUMN = 20;

// Columns count characters, not bytes: the inputs hold UTF-8 arrows.
int displayWidth(const char* text)
{
    int width = 0;
    for (; *text != '\0'; ++text) {
        width += (static_cast<unsigned char>(*text) & 0xC0U) == 0x80U ? 0 : 1;
    }
    return width;
}

void printColumns(std::FILE* out, const char* left, int column, const char* right)
{
    std::fprintf(out, "  %s", left);
    const int width = displayWidth(left);
    std::fprintf(out, "%*s%s\n", width < column ? column - width : 1, "", right);
}

void printOptions(std::FILE* out, std::span<const OptionRow> options)
{
    for (const OptionRow& option : options) {
        printColumns(out, option.name, OPTION_COLUMN, option.meaning);
    }
}

}  // namespace

std::span<const OptionRow> programOptions() { return PROGRAM_OPTIONS; }

std::span<const OptionRow> glutOptions() { return GLUT_OPTIONS; }

void printHelp(std::FILE* out, ControlTable controls)
{
    std::fprintf(out, "Usage: %s\n", PROGRAM_SYNOPSIS);
    std::fputs(
        "Shows a textured vase of revolution to turn, zoom and pan with the mouse and keys.\n",
        out);
    std::fputs("\nOptions:\n", out);
    printOptions(out, programOptions());
    std::fputs("\nGLUT options, passed on to GLUT:\n", out);
    printOptions(out, glutOptions());
    std::fputs("\nControls:\n", out);
    for (int i = 0; i < controlCount(controls); ++i) {
        const ControlBinding& row = controlAt(controls, i);
        printColumns(out, row.input, INPUT_COLUMN, row.effect);
    }
    std::fputs(
        "\nWithout PICTURE the texture is read from VentPrairie.raw in the working folder:\n"
        "256 x 256 pixels of red, green and blue bytes, no header.\n",
        out);
    std::fputs(
        "\nExit status: 0 when quit, 1 when the picture cannot be read, 2 for a usage error.\n",
        out);
}
