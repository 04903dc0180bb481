// The first frame the program draws, checked against the vase's outline
// computed here from the Bézier maths, and the promise that drawing a frame
// changes nothing.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "scene/vase_scene.h"
#include "scene_outline.h"
#include "testkit/offscreen.h"
#include "view/view_control.h"
#include "view/view_state.h"
#include "view_fixture.h"

namespace {

using scene_outline::FRAME_SIZE;

class FirstFrame : public view_test::ViewFixture {
protected:
    // The first frame of a program started with a uniform orange texture.
    RgbImage firstFrame()
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(offscreen::ORANGE);
        start(&texture);
        display();
        return offscreen::readFrame();
    }
};

TEST_F(FirstFrame, BackgroundIsTheClearGrey)
{
    start(nullptr);
    display();
    const RgbImage frame = offscreen::readFrame();
    for (const auto& [x, y] : {std::pair{2, 2}, {297, 2}, {2, 297}, {297, 297}, {150, 3}}) {
        EXPECT_TRUE(offscreen::pixelNear(frame, x, y, scene_outline::BACKGROUND, 1,
                                         "first_frame_background"));
    }
    EXPECT_EQ(swaps(), 1);
}

// Leftmost and rightmost vase pixel on every scanline, and the top and bottom
// rows, against the evaluated 20 x 20 mesh worked out in double precision.
// Any stray pixel outside the outline would move a row's ends, so this also
// holds the background grey everywhere else.
TEST_F(FirstFrame, OutlineMatchesTheEvaluatedMesh)
{
    const RgbImage frame = firstFrame();
    const scene_outline::Outline expected = scene_outline::meshOutline(20, 20);
    const std::vector<std::string> differences =
        scene_outline::outlineDifferences(expected, scene_outline::frameOutline(frame), 2);
    EXPECT_TRUE(differences.empty())
        << scene_outline::describeDifferences(differences) << "frame in "
        << offscreen::saveFailure(frame, "first_frame_outline");
}

TEST_F(FirstFrame, LeftAndRightAreSymmetric)
{
    const RgbImage frame = firstFrame();
    const scene_outline::Outline drawn = scene_outline::frameOutline(frame);
    int rows = 0;
    for (int row = 0; row < FRAME_SIZE; ++row) {
        if (!drawn[row].covered) {
            continue;
        }
        ++rows;
        // Column c mirrors to column 299 - c about the vertical axis x = 0.
        EXPECT_LE(std::abs(drawn[row].first + drawn[row].last - (FRAME_SIZE - 1)), 1)
            << "row " << row << " spans " << drawn[row].first << ".." << drawn[row].last
            << "; frame in " << offscreen::saveFailure(frame, "first_frame_symmetry");
    }
    EXPECT_GT(rows, 150);
}

// The wide belly is near the base and the base is at the bottom of the frame:
// seen along -Z with +Y up, not upside down.
TEST_F(FirstFrame, BaseIsAtTheBottom)
{
    const RgbImage frame = firstFrame();
    const scene_outline::Outline drawn = scene_outline::frameOutline(frame);
    const int top = scene_outline::topRow(drawn);
    const int bottom = scene_outline::bottomRow(drawn);
    int widestRow = -1;
    int widest = 0;
    for (int row = 0; row < FRAME_SIZE; ++row) {
        const int width = drawn[row].covered ? drawn[row].last - drawn[row].first + 1 : 0;
        if (width > widest) {
            widest = width;
            widestRow = row;
        }
    }
    const auto saved = [&frame] {
        return offscreen::saveFailure(frame, "first_frame_orientation");
    };
    // The rim at y = 5 and the base at y = -5, 21.4 pixels to the unit.
    EXPECT_NEAR(top, 42, 2) << saved();
    EXPECT_NEAR(bottom, 256, 2) << saved();
    EXPECT_GT(widestRow, (top + bottom) / 2) << "the widest row is in the upper half; " << saved();
    EXPECT_GT(widest, 3 * (drawn[top + 3].last - drawn[top + 3].first + 1)) << saved();
}

// Keys that put the scene and the view in a given state before the frames.
struct DrawState {
    const char* name;
    // cppcheck-suppress unusedStructMember ; read through GetParam()
    const char* keys;
};

void PrintTo(const DrawState& state, std::ostream* out) { *out << state.name; }

class FirstFrameRepeat : public VaseFixture, public ::testing::WithParamInterface<DrawState> {};

TEST_P(FirstFrameRepeat, TwoFramesInARowAreIdentical)
{
    const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(offscreen::ORANGE);
    start(&texture);
    for (const char* key = GetParam().keys; *key != '\0'; ++key) {
        sceneKeyboard(static_cast<unsigned char>(*key));
    }
    display();
    const RgbImage first = offscreen::readFrame();
    display();
    const RgbImage second = offscreen::readFrame();
    EXPECT_EQ(swaps(), 2);
    int differing = 0;
    for (std::size_t at = 0; at < first.rgb.size(); ++at) {
        differing += first.rgb[at] != second.rgb[at] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "bytes differ between two frames; first in "
                            << offscreen::saveFailure(
                                   first, std::string("repeat_first_") + GetParam().name)
                            << ", second in "
                            << offscreen::saveFailure(
                                   second, std::string("repeat_second_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(States, FirstFrameRepeat,
                         ::testing::Values(DrawState{"start", ""},
                                           DrawState{"points_wireframe", "pa"},
                                           DrawState{"turned_coarse", "xxxxxyyzQQQQSSq"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every field of the view record, one by one.
void expectSameView(const ViewState& before, const ViewState& after)
{
    EXPECT_EQ(before.mode, after.mode);
    EXPECT_EQ(before.lastButton, after.lastButton);
    EXPECT_EQ(before.buttonDown, after.buttonDown);
    EXPECT_EQ(before.lastX, after.lastX);
    EXPECT_EQ(before.lastY, after.lastY);
    EXPECT_EQ(before.viewportWidth, after.viewportWidth);
    EXPECT_EQ(before.projection, after.projection);
    EXPECT_EQ(before.mouseRotX, after.mouseRotX);
    EXPECT_EQ(before.mouseRotY, after.mouseRotY);
    EXPECT_EQ(before.mouseRotZ, after.mouseRotZ);
    EXPECT_EQ(before.transX, after.transX);
    EXPECT_EQ(before.transY, after.transY);
    EXPECT_EQ(before.scale, after.scale);
    EXPECT_EQ(before.panFactor, after.panFactor);
    EXPECT_EQ(before.keyRotX, after.keyRotX);
    EXPECT_EQ(before.keyRotY, after.keyRotY);
    EXPECT_EQ(before.keyRotZ, after.keyRotZ);
    EXPECT_EQ(before.volume.left, after.volume.left);
    EXPECT_EQ(before.volume.right, after.volume.right);
    EXPECT_EQ(before.volume.bottom, after.volume.bottom);
    EXPECT_EQ(before.volume.top, after.volume.top);
    EXPECT_EQ(before.volume.nearPlane, after.volume.nearPlane);
    EXPECT_EQ(before.volume.farPlane, after.volume.farPlane);
}

// One of OpenGL's current matrices, read back.
std::array<float, 16> matrix(GLenum which)
{
    std::array<float, 16> values{};
    glGetFloatv(which, values.data());
    return values;
}

// With every drawing path on and the view turned, zoomed and panned, a frame
// leaves the view and scene records, the matrices and the switches it turns
// off for the control points as it found them.
TEST_F(FirstFrame, DisplayChangesNoState)
{
    start(nullptr);
    for (const unsigned char key : {'x', 'y', 'z', 'p', 'a', 'q', 'S'}) {
        sceneKeyboard(key);
    }
    setModifiers(GLUT_ACTIVE_CTRL);
    viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMouseMotion(100, 120);
    setModifiers(GLUT_ACTIVE_ALT);
    viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMouseMotion(110, 95);
    setModifiers(0);

    const ViewState view = viewState();
    const SceneState scene = sceneState();
    const std::array<float, 16> projection = matrix(GL_PROJECTION_MATRIX);
    display();

    expectSameView(view, viewState());
    EXPECT_EQ(scene.uSteps, sceneState().uSteps);
    EXPECT_EQ(scene.vSteps, sceneState().vSteps);
    EXPECT_EQ(scene.wireframe, sceneState().wireframe);
    EXPECT_EQ(scene.showControlPoints, sceneState().showControlPoints);
    const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), identity);
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
