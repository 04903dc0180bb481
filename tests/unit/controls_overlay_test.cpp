// The list of controls over the picture: hidden at start, shown and hidden by
// `h`, drawn over a darkened panel, and leaving OpenGL as it found it.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "scene/controls_overlay.h"
#include "scene/vase_scene.h"
#include "testkit/offscreen.h"
#include "vase_fixture.h"
#include "view/view_state.h"

namespace {

// Every piece of state the list might touch, read back from Mesa.
struct GlState {
    std::vector<GLboolean> enables;
    std::array<GLfloat, 16> modelview{};
    std::array<GLfloat, 16> projection{};
    std::array<GLfloat, 4> colour{};
    std::array<GLfloat, 4> rasterPosition{};
    GLboolean rasterValid = GL_FALSE;
    std::array<GLint, 8> integers{};

    bool operator==(const GlState&) const = default;
};

constexpr std::array<GLenum, 13> ENABLES = {
    GL_LIGHTING,   GL_LIGHT0,         GL_TEXTURE_2D,           GL_DEPTH_TEST,  GL_BLEND,
    GL_CULL_FACE,  GL_MAP2_VERTEX_3,  GL_MAP2_TEXTURE_COORD_2, GL_AUTO_NORMAL, GL_NORMALIZE,
    GL_ALPHA_TEST, GL_COLOR_MATERIAL, GL_SCISSOR_TEST,
};

constexpr std::array<GLenum, 8> INTEGERS = {
    GL_MATRIX_MODE,      GL_BLEND_SRC,      GL_BLEND_DST,    GL_DEPTH_FUNC,
    GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT, GL_POLYGON_MODE, GL_SHADE_MODEL,
};

GlState readGlState()
{
    GlState state;
    for (const GLenum cap : ENABLES) {
        state.enables.push_back(glIsEnabled(cap));
    }
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelview.data());
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection.data());
    glGetFloatv(GL_CURRENT_COLOR, state.colour.data());
    glGetFloatv(GL_CURRENT_RASTER_POSITION, state.rasterPosition.data());
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &state.rasterValid);
    for (std::size_t i = 0; i < INTEGERS.size(); ++i) {
        glGetIntegerv(INTEGERS.at(i), &state.integers.at(i));
    }
    return state;
}

class ControlsOverlay : public VaseFixture {
protected:
    void SetUp() override
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile({200, 120, 40});
        start(&texture);
    }

    RgbImage frame()
    {
        display();
        return offscreen::readFrame();
    }
};

struct Setting {
    const char* name;
    const char* keys;  // pressed before the first frame
};

void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

class ControlsOverlayToggle : public ControlsOverlay,
                              public ::testing::WithParamInterface<Setting> {};

// Hidden at start; `h` darkens the top left corner and writes on it, and
// changes no view or scene value; `h` again gives back the frame before, bit
// for bit, although the list was drawn in between.
TEST_P(ControlsOverlayToggle, HShowsTheListAndHAgainRestoresTheFrame)
{
    for (const char* key = GetParam().keys; *key != '\0'; ++key) {
        sceneKeyboard(static_cast<unsigned char>(*key));
    }
    const RgbImage before = frame();
    EXPECT_EQ(glyphs(), 0) << "the list is hidden at start";
    const ViewState view = viewState();
    const SceneState scene = sceneState();

    sceneKeyboard('h');
    EXPECT_TRUE((test.vase.controlsShown != 0));
    const RgbImage shown = frame();
    EXPECT_GT(glyphs(), 100) << "the list has its lines of text";
    // The corner: background grey under a 72 % black panel.
    const offscreen::Rgb corner = offscreen::pixelAt(shown, 8, 8);
    EXPECT_TRUE(offscreen::near(corner, {36, 36, 36}, 3))
        << "panel corner " << offscreen::describe(corner) << "; frame in "
        << offscreen::saveFailure(shown, "overlay-shown");
    int white = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 150; ++x) {
            white += offscreen::near(offscreen::pixelAt(shown, x, y), {255, 255, 255}, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 200) << "white text on the panel";

    // Every key, a page at a time: the next page, then none.
    const int pages = controlsOverlayPages(programControls(), ALL_CONTROL_GROUPS, 300);
    EXPECT_EQ(pages, 2) << "every key on two pages at 300 x 300";
    for (int page = 2; page <= pages; ++page) {
        sceneKeyboard('h');
        EXPECT_EQ(test.vase.controlsShown, page);
        EXPECT_NE(frame().rgb, shown.rgb) << "page " << page << " is the first again";
    }
    sceneKeyboard('h');
    EXPECT_FALSE((test.vase.controlsShown != 0));
    const RgbImage after = frame();
    EXPECT_EQ(after.rgb, before.rgb) << "frame in " << offscreen::saveFailure(after, "overlay-off");
    EXPECT_EQ(redisplayRequests(),
              static_cast<int>(std::string(GetParam().keys).size()) + pages + 1);

    EXPECT_EQ(view.projection, viewState().projection);
    EXPECT_EQ(viewState().scale, view.scale);
    EXPECT_EQ(viewState().mode, view.mode);
    EXPECT_EQ(viewState().keyRotX, view.keyRotX);
    EXPECT_EQ(sceneState().uSteps, scene.uSteps);
    EXPECT_EQ(sceneState().vSteps, scene.vSteps);
    EXPECT_EQ(sceneState().wireframe, scene.wireframe);
    EXPECT_EQ(sceneState().showControlPoints, scene.showControlPoints);
}

INSTANTIATE_TEST_SUITE_P(Settings, ControlsOverlayToggle,
                         ::testing::Values(Setting{"Start", ""}, Setting{"WireFrame", "a"},
                                           Setting{"ControlPoints", "pxxy"},
                                           Setting{"CoarseMesh", "QQQQQQSSSSS"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever state the frame leaves, the list puts it back: the matrices, the
// enables, the colour, the raster position, blending and pixel storage.
TEST_F(ControlsOverlay, DrawingTheListRestoresEveryPieceOfStateItTouches)
{
    sceneKeyboard('h');
    glMatrixMode(GL_MODELVIEW);
    glRotatef(30.0F, 0.0F, 1.0F, 0.0F);
    glColor4f(0.1F, 0.2F, 0.3F, 0.4F);
    glRasterPos3f(1.0F, -2.0F, 0.5F);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glBlendFunc(GL_ONE, GL_ONE);
    const GlState before = readGlState();
    drawControlsOverlay(test.layer, programControls());
    // As display does after it; OSMesa also crashes destroying a context
    // with glyphs still in its bitmap cache.
    glFinish();
    EXPECT_GT(glyphs(), 0);
    EXPECT_TRUE(readGlState() == before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A window smaller than the list: its pages are as tall as the window holds
// and cut off at its right, and nothing else changes.
TEST_F(ControlsOverlay, FitsWhatItCanInASmallWindow)
{
    offscreen::release();
    const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile({200, 120, 40});
    start(&texture, 90, 60);
    const RgbImage before = frame();
    sceneKeyboard('h');
    const RgbImage shown = frame();
    // A page as tall as the window holds; wider than the window, cut off.
    EXPECT_TRUE(offscreen::near(offscreen::pixelAt(shown, 89, 8), {36, 36, 36}, 3));
    EXPECT_FALSE(offscreen::near(offscreen::pixelAt(shown, 89, 59), {36, 36, 36}, 3));
    while (test.vase.controlsShown != 0) {
        sceneKeyboard('h');
    }
    EXPECT_EQ(frame().rgb, before.rgb);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct WindowType {
    const char* name;
    int width;
    int height;
    int glyphHeight;  // the stand-in font's: 9 for Helvetica 12, 13 for 18, 18 for Times 24
};

void PrintTo(const WindowType& window, std::ostream* out) { *out << window.name; }

class ControlsOverlayType : public ControlsOverlay,
                            public ::testing::WithParamInterface<WindowType> {};

// Taller windows, a projector's full screen, get larger type, and the whole
// list still ends on a panel inside the window.
TEST_P(ControlsOverlayType, TallerWindowsGetLargerTypeAndTheListStillFits)
{
    const WindowType& window = GetParam();
    offscreen::release();
    const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile({200, 120, 40});
    start(&texture, window.width, window.height);
    sceneKeyboard('h');
    const RgbImage shown = frame();
    EXPECT_EQ(lastGlyphHeight(), window.glyphHeight);
    // The panel's rows: those with its darkened grey in the band along the
    // left edge, where neither the text nor the vase reaches.
    int firstRow = -1;
    int lastRow = -1;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (offscreen::near(offscreen::pixelAt(shown, x, y), {36, 36, 36}, 3)) {
                firstRow = firstRow < 0 ? y : firstRow;
                lastRow = y;
            }
        }
    }
    EXPECT_GT(firstRow, 0) << "a margin above the panel";
    EXPECT_LT(lastRow, shown.height - 4) << "the list runs off the bottom; frame in "
                                         << offscreen::saveFailure(shown, "overlay-type");
    EXPECT_GT(lastRow - firstRow, shown.height * 2 / 5)
        << "frame in " << offscreen::saveFailure(shown, "overlay-type");
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlsOverlayType,
                         ::testing::Values(WindowType{"Default", 300, 300, 9},
                                           WindowType{"JustUnder600", 800, 599, 9},
                                           WindowType{"From600", 800, 600, 13},
                                           WindowType{"Projector", 1024, 768, 13},
                                           WindowType{"FullHd", 1920, 1080, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
