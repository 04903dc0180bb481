// The overlays drawn flat over the vase's view: the numbers of the profile
// points beside the control net, and the quarter arc against the circle.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "flat_drawing.h"
#include "scene_colours.h"
#include "stroke_text.h"
#include "vase_overlays.h"

namespace {

constexpr Colour CIRCLE = {1.0F, 1.0F, 1.0F};
constexpr Colour CUBIC = {1.0F, 0.84F, 0.3F};
constexpr Colour DEPARTURE = {1.0F, 0.3F, 0.3F};
constexpr int LABEL_HEIGHT_DIVISOR = 32;
constexpr int LABEL_MIN_HEIGHT = 9;
// The rational quadratic's middle weight that makes it the exact circle.
constexpr float CIRCLE_WEIGHT = 0.70710678F;
// Samples along the quarter arc, both for the drawn curves and for the coarse scan in
// arcDeparture.
constexpr int ARC_PIECES = 64;
// How many times the radial difference is drawn larger than it is.
constexpr double MAGNIFICATION = 100.0;
// Each ternary round keeps two thirds of the bracket, so 80 rounds shrink its starting width of
// 2/64 by a factor of (2/3)^80.
constexpr int REFINE_ROUNDS = 80;

// Window pixels of the current viewport as the projection, nothing lit.
void enterFlatState(const std::array<int, 4>& viewport)
{
    // Saves the state changed below, including the viewport. Both matrices are also pushed, so the
    // vase's projection and modelview are kept under the flat drawing.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_EVAL_BIT | GL_VIEWPORT_BIT);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // A projection spanning the viewport in window coordinates, so a vertex at (x, y) lands on
    // that window pixel.
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0,
            1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Depth test is off, so the vase drawn before never hides the overlay.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_MAP2_VERTEX_3);
    glDisable(GL_AUTO_NORMAL);
}

using Matrix = std::array<double, 16>;

// A point of the model under the current matrices, in window pixels.
std::array<double, 2> windowPoint(const Matrix& modelView, const Matrix& projection,
                                  const std::array<int, 4>& viewport, double x, double y, double z)
{
    std::array<double, 4> eye = {};
    std::array<double, 4> clip = {};
    for (std::size_t row = 0; row < 4; ++row) {
        // The matrices are column-major, as glGetDoublev returns them: the element at row r of
        // column c sits at 4 * c + r.
        eye.at(row) = modelView.at(row) * x + modelView.at(4 + row) * y +
                      modelView.at(8 + row) * z + modelView.at(12 + row);
    }
    for (std::size_t row = 0; row < 4; ++row) {
        clip.at(row) = projection.at(row) * eye[0] + projection.at(4 + row) * eye[1] +
                       projection.at(8 + row) * eye[2] + projection.at(12 + row) * eye[3];
    }
    // A perspective divide to the range -1..1, then a mapping onto the viewport. For example, x/w
    // of 0 in a viewport at 0 and 800 wide gives pixel 400.
    return {viewport[0] + (clip[0] / clip[3] + 1.0) * viewport[2] / 2.0,
            viewport[1] + (clip[1] / clip[3] + 1.0) * viewport[3] / 2.0};
}

}  // namespace

// For example, a 600-pixel window gives 600 / 32 = 18 pixels; a 200-pixel window gives 6, which is
// raised to the minimum of 9.
int labelHeight(int windowHeight)
{
    return std::max(LABEL_MIN_HEIGHT, windowHeight / LABEL_HEIGHT_DIVISOR);
}

// The vase's matrices and viewport are read before enterFlatState replaces them. Each number is
// then placed where the vase's view puts its profile point in the z = 0 plane.
void drawNetNumbers(const VaseState& state)
{
    if (!overlayShown(state.scene, OVERLAY_NET)) {
        return;
    }
    Matrix modelView = {};
    Matrix projection = {};
    std::array<int, 4> viewport = {};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const auto height = static_cast<float>(labelHeight(state.windowHeight));
    std::array<LabelBox, PROFILE_MAX_POINTS> placed = {};
    std::array<char, 4> digits = {};
    enterFlatState(viewport);
    glColor3fv(NET_COLOUR.data());
    glLineWidth(overlayScale(state.windowHeight));
    const Profile& profile = state.editor.working;
    const auto points = static_cast<std::size_t>(profile.count);
    for (std::size_t i = 0; i < points; ++i) {
        const ProfilePoint& point = profile.points.at(i);
        // The index in decimal, into at most four characters; for example, 12 becomes "12".
        const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), i).ptr;
        const std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
        const std::array<double, 2> at =
            windowPoint(modelView, projection, viewport, point.radius, point.height, 0.0);
        // Each label is placed knowing only the boxes of the points before it.
        placed.at(i) = placeLabel(
            std::span(placed).first(i), static_cast<float>(at[0]), static_cast<float>(at[1]),
            {.width = strokeTextWidth(text, height), .height = height, .offset = height / 2.0F});
        drawStrokeText(text, placed.at(i).left, placed.at(i).bottom, height);
    }
    leaveFlatDrawing();
}

// Finds the quarter arc's largest distance from the unit circle and the u where it occurs. A
// coarse scan of ARC_PIECES + 1 samples keeps the first largest, then a ternary search works
// within one step on either side of it.
ArcDeparture arcDeparture()
{
    const auto departure = [](double u) {
        const ArcAt arc = arcAt(u);
        return std::abs(std::hypot(arc.x, arc.z) - 1.0);
    };
    int best = 0;
    for (int i = 1; i <= ARC_PIECES; ++i) {
        if (departure(static_cast<double>(i) / ARC_PIECES) >
            departure(static_cast<double>(best) / ARC_PIECES)) {
            best = i;
        }
    }
    // The bracket is clipped to the parameter range; for example, best = 0 gives [0, 1/64].
    double low = std::max(0.0, (best - 1.0) / ARC_PIECES);
    double high = std::min(1.0, (best + 1.0) / ARC_PIECES);
    for (int round = 0; round < REFINE_ROUNDS; ++round) {
        const double a = low + (high - low) / 3.0;
        const double b = high - (high - low) / 3.0;
        // Keeps the two thirds holding the larger value, so the search climbs towards the maximum.
        if (departure(a) < departure(b)) {
            low = a;
        } else {
            high = b;
        }
    }
    const double u = (low + high) / 2.0;
    return {.largest = departure(u), .atU = u};
}

namespace {

// Draws the exact quarter circle as a rational quadratic through a four-coordinate evaluator, then
// the cubic that approximates it. Both run from (1, 0) to (0, 1) in unit coordinates.
void drawCircleAndArc()
{
    const float w = CIRCLE_WEIGHT;
    // (1, 0), (1, 1) of weight w, (0, 1): homogeneous x, y, z, w.
    const std::array<float, 12> circle = {1.0F, 0.0F, 0.0F, 1.0F, w,    w,
                                          0.0F, w,    0.0F, 1.0F, 0.0F, 1.0F};
    glMap1f(GL_MAP1_VERTEX_4, 0.0F, 1.0F, 4, 3, circle.data());
    glEnable(GL_MAP1_VERTEX_4);
    // Set once; the cubic's glEvalMesh1 below uses the same grid.
    glMapGrid1f(ARC_PIECES, 0.0F, 1.0F);
    glColor3fv(CIRCLE.data());
    glEvalMesh1(GL_LINE, 0, ARC_PIECES);
    // Must be off before the cubic is drawn: with both vertex maps enabled, only the
    // four-coordinate map generates vertices.
    glDisable(GL_MAP1_VERTEX_4);
    const float h = ARC_HANDLE;
    const std::array<float, 12> cubic = {1.0F, 0.0F, 0.0F, 1.0F, h,    0.0F,
                                         h,    1.0F, 0.0F, 0.0F, 1.0F, 0.0F};
    glMap1f(GL_MAP1_VERTEX_3, 0.0F, 1.0F, 3, 4, cubic.data());
    glEnable(GL_MAP1_VERTEX_3);
    glColor3fv(CUBIC.data());
    glEvalMesh1(GL_LINE, 0, ARC_PIECES);
    glDisable(GL_MAP1_VERTEX_3);
}

// The arc's distance from the circle, MAGNIFICATION times larger.
void drawDeparture()
{
    glColor3fv(DEPARTURE.data());
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= ARC_PIECES; ++i) {
        const ArcAt arc = arcAt(static_cast<double>(i) / ARC_PIECES);
        const double radius = std::hypot(arc.x, arc.z);
        // For example, a radius of 1.0003 is drawn at 1.03, so the gap to the circle becomes
        // visible.
        const double shown = 1.0 + MAGNIFICATION * (radius - 1.0);
        glVertex2d(arc.x / radius * shown, arc.z / radius * shown);
    }
    glEnd();
}

}  // namespace

// Draws a square two fifths of the view's smaller side in its top right corner. For example, an
// 800 by 600 view gives a side of 240, a margin of 24, and a circle of radius 192 centred at the
// square's inner bottom left corner.
void drawArcOverlay(const VaseState& state, const PixelBox& view)
{
    if (!overlayShown(state.scene, OVERLAY_CIRCLE)) {
        return;
    }
    const float scale = overlayScale(state.windowHeight);
    const auto height = static_cast<float>(labelHeight(state.windowHeight));
    const int side = std::min(view.width, view.height) * 2 / 5;
    const auto margin = static_cast<float>(side) / 10.0F;
    const auto left = static_cast<float>(view.x + view.width - side);
    const auto bottom = static_cast<float>(view.y + view.height - side);
    enterFlatState({view.x, view.y, view.width, view.height});
    glColor3fv(EDGE_DARK.data());
    glRectf(left, bottom, left + static_cast<float>(side), bottom + static_cast<float>(side));
    glLineWidth(scale);
    const ArcDeparture largest = arcDeparture();
    std::array<char, 16> text = {};
    // The largest departure with five decimals, written at the circle's centre.
    const char* const end = std::to_chars(text.data(), text.data() + text.size(), largest.largest,
                                          std::chars_format::fixed, 5)
                                .ptr;
    glColor3fv(DEPARTURE.data());
    drawStrokeText({text.data(), static_cast<std::size_t>(end - text.data())}, left + margin,
                   bottom + margin, height);
    glPushMatrix();
    glTranslatef(left + margin, bottom + margin, 0.0F);
    const float radius = static_cast<float>(side) - 2.0F * margin;
    // The scaling turns the unit arc into pixels.
    glScalef(radius, radius, 1.0F);
    drawCircleAndArc();
    drawDeparture();
    glPopMatrix();
    leaveFlatDrawing();
}
