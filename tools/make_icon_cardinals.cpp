// Writes the program's icons as the window property _NET_WM_ICON wants them:
// for each icon its width, its height, then its pixels row after row, each
// a 32-bit ARGB number. The output is a C++ source compiled into the program,
// so that the running window needs no file to have its icon.
//
// Usage: make_icon_cardinals OUTPUT.cpp ICON.png...
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "testkit/png_file.h"

namespace {

constexpr int NUMBERS_PER_LINE = 8;

std::uint32_t argbAt(const RgbaImage& icon, std::size_t pixel)
{
    const std::uint8_t* const rgba = &icon.rgba[pixel * 4];
    return (static_cast<std::uint32_t>(rgba[3]) << 24U) |
           (static_cast<std::uint32_t>(rgba[0]) << 16U) |
           (static_cast<std::uint32_t>(rgba[1]) << 8U) | static_cast<std::uint32_t>(rgba[2]);
}

void appendIcon(const RgbaImage& icon, std::vector<std::uint32_t>& cardinals)
{
    cardinals.push_back(static_cast<std::uint32_t>(icon.width));
    cardinals.push_back(static_cast<std::uint32_t>(icon.height));
    const auto pixels =
        static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        cardinals.push_back(argbAt(icon, pixel));
    }
}

bool writeSource(const char* path, const std::vector<std::uint32_t>& cardinals)
{
    std::FILE* const out = std::fopen(path, "w");
    if (out == nullptr) {
        return false;
    }
    std::fputs(
        "// Written by make_icon_cardinals from the icons: do not edit.\n"
        "#include \"icon_cardinals.h\"\n\n"
        "namespace {\n\n",
        out);
    std::fprintf(out, "constexpr std::array<std::uint32_t, %zu> CARDINALS = {{", cardinals.size());
    for (std::size_t i = 0; i < cardinals.size(); ++i) {
        std::fprintf(out, "%s0x%08XU,", i % NUMBERS_PER_LINE == 0 ? "\n    " : " ",
                     static_cast<unsigned>(cardinals[i]));
    }
    std::fputs(
        "\n}};\n\n}  // namespace\n\n"
        "std::span<const std::uint32_t> vaseIconCardinals() { return CARDINALS; }\n",
        out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: make_icon_cardinals OUTPUT.cpp ICON.png...\n", stderr);
        return 2;
    }
    std::vector<std::uint32_t> cardinals;
    for (int i = 2; i < argc; ++i) {
        RgbaImage icon;
        if (!readRgbaPng(argv[i], icon)) {
            std::fprintf(stderr, "make_icon_cardinals: cannot read %s\n", argv[i]);
            return 1;
        }
        appendIcon(icon, cardinals);
    }
    if (!writeSource(argv[1], cardinals)) {
        std::fprintf(stderr, "make_icon_cardinals: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
