// Spots of one exact colour in a picture, found by flood fill: where the
// profile panel draws its points, for the tests that find them by looking.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "testkit/png_file.h"

namespace colour_spots {

// A spot's centre in pixels (x from the left, y from the top) and its size.
struct Spot {
    double x;
    double y;
    int pixels;
};

using Colour = std::array<std::uint8_t, 3>;

inline bool isColour(const RgbImage& image, int x, int y, const Colour& colour)
{
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return image.rgb[at] == colour[0] && image.rgb[at + 1] == colour[1] &&
           image.rgb[at + 2] == colour[2];
}

// The spots of `colour` among the picture's first `columns` columns, from
// the top down.
inline std::vector<Spot> findSpots(const RgbImage& image, int columns, const Colour& colour)
{
    std::vector<Spot> spots;
    std::vector<bool> seen(static_cast<std::size_t>(image.width) * image.height);
    const auto index = [&image](int x, int y) {
        return static_cast<std::size_t>(y) * image.width + x;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (seen[index(x, y)] || !isColour(image, x, y, colour)) {
                continue;
            }
            double sumX = 0.0;
            double sumY = 0.0;
            int pixels = 0;
            std::vector<std::array<int, 2>> todo = {{x, y}};
            seen[index(x, y)] = true;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                sumX += px;
                sumY += py;
                ++pixels;
                for (const auto [dx, dy] : {std::array{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx;
                    const int ny = py + dy;
                    if (nx >= 0 && ny >= 0 && nx < columns && ny < image.height &&
                        !seen[index(nx, ny)] && isColour(image, nx, ny, colour)) {
                        seen[index(nx, ny)] = true;
                        todo.push_back({nx, ny});
                    }
                }
            }
            spots.push_back({sumX / pixels, sumY / pixels, pixels});
        }
    }
    return spots;
}

}  // namespace colour_spots
