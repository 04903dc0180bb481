// The control net of one quarter of the vase, read back as the flat floats
// glMap2f takes: a point every 3 floats, a profile row every 12.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scene/vase_scene.h"

namespace {

struct NetRow {
    int row;
    float radius;
    float height;
    // The arc handle r x 0.55 rounded to single precision, written out.
    float handle;
};

void PrintTo(const NetRow& row, std::ostream* out) { *out << "row " << row.row; }

class SceneControlNet : public ::testing::TestWithParam<NetRow> {};

TEST_P(SceneControlNet, RowIsAQuarterArcAtItsHeight)
{
    const NetRow& want = GetParam();
    ControlNet net{};
    fillControlNet(defaultProfile(), net);
    const float* const flat = net[0][0].data();
    const std::array<std::array<float, 3>, 4> points = {{
        {want.radius, want.height, 0.0F},
        {want.radius, want.height, want.handle},
        {want.handle, want.height, want.radius},
        {0.0F, want.height, want.radius},
    }};
    for (int point = 0; point < 4; ++point) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(flat[want.row * 12 + point * 3 + axis], points[point][axis])
                << "row " << want.row << ", point " << point << ", axis "
                << "xyz"[axis];
        }
    }
}

// Row 0 closes the base: all four points at the centre. Row 2 shows the
// single-precision handle: 4.5f * 0.55f is 2.47500014f, not the 2.47499990f
// that the product in double rounds to (likewise 0.825000048f for row 7).
INSTANTIATE_TEST_SUITE_P(Rows, SceneControlNet,
                         ::testing::Values(NetRow{0, 0.0F, -5.0F, 0.0F},
                                           NetRow{1, 5.0F, -5.0F, 2.75F},
                                           NetRow{2, 4.5F, -4.0F, 2.47500014F},
                                           NetRow{7, 1.5F, 4.0F, 0.825000048F},
                                           NetRow{9, 0.5F, 5.0F, 0.275000006F}),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

}  // namespace
