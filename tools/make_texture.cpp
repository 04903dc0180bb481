// Writes the default vase picture, "a meadow moved by the wind", as a raw
// 256 x 256 RGB file. File row 0 lies at the centre of the vase's base and the
// last row at its rim; each row runs once around a quarter of the vase, so the
// picture repeats seamlessly from its last column to its first.
//
// Usage: make_texture OUTPUT_FILE
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "base/texture_size.h"

namespace {

constexpr int SIZE = TEXTURE_SIZE;
constexpr double TAU = 2.0 * std::numbers::pi;

struct Rgb {
    double r;
    double g;
    double b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A repeatable hash of a lattice point, in [0, 1).
double hash(int x, int y)
{
    auto h =
        static_cast<std::uint32_t>(x) * 374761393U + static_cast<std::uint32_t>(y) * 668265263U;
    h = (h ^ (h >> 13U)) * 1274126177U;
    h ^= h >> 16U;
    return static_cast<double>(h & 0xFFFFFFU) / static_cast<double>(0x1000000U);
}

// Value noise that wraps around horizontally every `period` lattice cells.
double noise(double x, double y, int period)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const auto at = [period](int ix, int iy) {
        return hash(((ix % period) + period) % period, iy);
    };
    const double sx = fx * fx * (3.0 - 2.0 * fx);
    const double sy = fy * fy * (3.0 - 2.0 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Soil at the base, wind-bent grass with flowers in the body, sky at the rim.
Rgb meadow(int row, int column)
{
    const double height = row / static_cast<double>(SIZE - 1);
    const double around = column / static_cast<double>(SIZE);
    const Rgb soil = {0.36, 0.24, 0.14};
    const Rgb grassDark = {0.16, 0.42, 0.10};
    const Rgb grassLight = {0.55, 0.80, 0.25};
    const Rgb skyLow = {0.78, 0.90, 1.00};
    const Rgb skyHigh = {0.30, 0.55, 0.92};
    const Rgb cloud = {0.98, 0.98, 1.00};

    // The wind bends the blades more the higher they reach.
    const double bend = 0.05 * std::sin(TAU * (2.0 * around + 3.0 * height)) * height;
    const double blades =
        0.5 + 0.5 * std::sin(TAU * 24.0 * (around + bend + 0.3 * height * height));
    const double gust = noise(around * 8.0 + height * 6.0, height * 10.0, 8);
    Rgb grass = mix(grassDark, grassLight, 0.55 * blades + 0.45 * gust);

    // Scattered flowers, bright against the grass.
    const double bloom = noise(around * 64.0, height * 64.0, 64);
    if (bloom > 0.80 && height > 0.25 && height < 0.65) {
        const Rgb petal =
            hash(column / 4, row / 4) > 0.5 ? Rgb{0.98, 0.85, 0.20} : Rgb{0.90, 0.25, 0.30};
        grass = mix(grass, petal, smoothstep(0.80, 0.86, bloom));
    }

    const double grain = noise(around * 32.0, height * 32.0, 32);
    const Rgb ground = mix(soil, Rgb{0.50, 0.36, 0.22}, grain);
    const double streak = noise(around * 4.0 + height * 3.0, height * 12.0, 4);
    const Rgb sky = mix(mix(skyLow, skyHigh, smoothstep(0.72, 1.0, height)), cloud,
                        smoothstep(0.55, 0.8, streak));

    if (height < 0.14) {
        return mix(ground, grass, smoothstep(0.10, 0.14, height));
    }
    return mix(grass, sky, smoothstep(0.68, 0.76, height + 0.03 * std::sin(TAU * 3.0 * around)));
}

std::uint8_t toByte(double channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(SIZE) * SIZE * 3);
    for (int row = 0; row < SIZE; ++row) {
        for (int column = 0; column < SIZE; ++column) {
            const Rgb colour = meadow(row, column);
            pixels.push_back(toByte(colour.r));
            pixels.push_back(toByte(colour.g));
            pixels.push_back(toByte(colour.b));
        }
    }
    std::FILE* const file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
