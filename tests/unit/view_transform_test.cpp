// The view-control module's viewing transforms, read back from real Mesa GL:
// the aspect-preserving projection after a reshape and the model transform
// after real drags and keys, compared with matrices composed here in double.
#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "testkit/offscreen.h"
#include "view/view_control.h"
#include "view/view_state.h"
#include "view_fixture.h"

namespace {

// Column-major, as OpenGL stores it: element (row, col) is at col * 4 + row.
using Matrix = std::array<double, 16>;

constexpr Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product a * b: b acts on a vertex first, as with glMultMatrix.
Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[col * 4 + k];
            }
            product[col * 4 + row] = sum;
        }
    }
    return product;
}

// The matrices glTranslate, glScale and glRotate multiply on.
Matrix translation(double x, double y, double z)
{
    Matrix m = IDENTITY;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix scaling(double s)
{
    Matrix m = IDENTITY;
    m[0] = s;
    m[5] = s;
    m[10] = s;
    return m;
}

// Rotation by the right-hand rule about one coordinate axis (0 x, 1 y, 2 z).
Matrix rotation(double degrees, int axis)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    Matrix m = IDENTITY;
    m[a * 4 + a] = c;
    m[b * 4 + b] = c;
    m[a * 4 + b] = s;
    m[b * 4 + a] = -s;
    return m;
}

// The matrix glOrtho builds for these bounds.
Matrix ortho(double left, double right, double bottom, double top, double nearPlane,
             double farPlane)
{
    Matrix m = IDENTITY;
    m[0] = 2.0 / (right - left);
    m[5] = 2.0 / (top - bottom);
    m[10] = -2.0 / (farPlane - nearPlane);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

// One of GL's current matrices, widened to double.
Matrix readMatrix(GLenum which)
{
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

// GL keeps its matrices in single precision: compare relative to the element.
void expectMatrixNear(const Matrix& expected, const Matrix& seen, double tolerance)
{
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(std::isfinite(seen[i])) << "element " << i << " is " << seen[i];
        EXPECT_NEAR(seen[i], expected[i], tolerance * std::max(1.0, std::abs(expected[i])))
            << "element " << i << " (row " << i % 4 << ", column " << i / 4 << ")";
    }
}

using ViewTransformFixture = view_test::ViewFixture;

struct ReshapeCase {
    const char* name;
    int width;
    int height;
    double left;
    double right;
    double bottom;
    double top;
};

// The shorter side spans -7..7, the longer one is widened in proportion; a
// zero side counts as one pixel.
constexpr std::array<ReshapeCase, 6> RESHAPE_CASES = {{
    {"Square", 300, 300, -7, 7, -7, 7},
    {"Wide", 600, 300, -14, 14, -7, 7},
    {"Tall", 300, 600, -7, 7, -14, 14},
    {"ZeroWidth", 0, 300, -7, 7, -2100, 2100},
    {"ZeroHeight", 300, 0, -2100, 2100, -7, 7},
    {"ZeroBoth", 0, 0, -7, 7, -7, 7},
}};

class ViewReshape : public ViewTransformFixture,
                    public ::testing::WithParamInterface<ReshapeCase> {};

// The model-view is dirtied and the projection made current first, so the
// reshape has to restore both.
TEST_P(ViewReshape, SetsViewportProjectionAndIdentityModelView)
{
    const ReshapeCase& c = GetParam();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0F, 2.0F, 3.0F);
    glMatrixMode(GL_PROJECTION);

    viewReshape(c.width, c.height);

    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, c.width, c.height}));
    expectMatrixNear(ortho(c.left, c.right, c.bottom, c.top, -500, 500),
                     readMatrix(GL_PROJECTION_MATRIX), 1e-6);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    expectMatrixNear(IDENTITY, readMatrix(GL_MODELVIEW_MATRIX), 0.0);
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const ReshapeCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Windows, ViewReshape, ::testing::ValuesIn(RESHAPE_CASES));

class ViewBaseVolume : public ViewTransformFixture {};

TEST_F(ViewBaseVolume, TakesEffectAtTheNextReshapeOnly)
{
    viewSetVolume(-1.0F, 3.0F, -2.0F, 2.0F, -10.0F, 10.0F);
    expectMatrixNear(ortho(-7, 7, -7, 7, -500, 500), readMatrix(GL_PROJECTION_MATRIX), 1e-6);

    viewReshape(300, 300);
    expectMatrixNear(ortho(-1, 3, -2, 2, -10, 10), readMatrix(GL_PROJECTION_MATRIX), 1e-6);
}

class ViewModelTransform : public ViewTransformFixture {};

TEST_F(ViewModelTransform, InitialStateLeavesTheIdentity)
{
    viewApplyModelTransform();
    viewApplyKeyRotations();
    expectMatrixNear(IDENTITY, readMatrix(GL_MODELVIEW_MATRIX), 0.0);
}

TEST_F(ViewModelTransform, ChosenStateMatchesTheComposedMatrix)
{
    drag(GLUT_ACTIVE_SHIFT, 100, 100, 130, 110);                     // turn: Y 30, X 10
    drag(GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, 100, 100, 140, 105);  // roll: Z 40, X 5
    drag(GLUT_ACTIVE_CTRL, 100, 100, 100, 110);                      // zoom: two steps of 1.02
    drag(GLUT_ACTIVE_ALT, 150, 150, 180, 165);  // pan: 30 and 15 pixels of 14/300
    setModifiers(0);
    viewKeyboard('x', 0, 0);
    viewKeyboard('x', 0, 0);
    viewKeyboard('Y', 0, 0);
    setModifiers(GLUT_ACTIVE_ALT);
    viewSpecialKey(GLUT_KEY_PAGE_DOWN, 0, 0);

    viewApplyModelTransform();
    viewApplyKeyRotations();

    const double pixel = 14.0 / 300.0;
    Matrix expected = translation(30 * pixel, -15 * pixel, 0);
    expected = multiply(expected, rotation(15, 0));
    expected = multiply(expected, rotation(30, 1));
    expected = multiply(expected, rotation(40, 2));
    expected = multiply(expected, scaling(1.02 * 1.02));
    expected = multiply(expected, rotation(4, 0));
    expected = multiply(expected, rotation(-2, 1));
    expected = multiply(expected, rotation(10, 2));
    expectMatrixNear(expected, readMatrix(GL_MODELVIEW_MATRIX), 1e-5);
}

struct ModeCase {
    const char* name;
    int modifiers;
    ViewMode mode;
};

constexpr std::array<ModeCase, 8> MODE_CASES = {{
    {"None", 0, VIEW_MODE_NONE},
    {"Shift", GLUT_ACTIVE_SHIFT, VIEW_MODE_ROTATE},
    {"Ctrl", GLUT_ACTIVE_CTRL, VIEW_MODE_ZOOM},
    {"Alt", GLUT_ACTIVE_ALT, VIEW_MODE_PAN},
    {"ShiftCtrl", GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, VIEW_MODE_ROLL},
    {"ShiftAlt", GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_ALT, VIEW_MODE_ROTATE},
    {"CtrlAlt", GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, VIEW_MODE_TRACK},
    {"ShiftCtrlAlt", GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, VIEW_MODE_TRACK},
}};

class ViewModeFromModifiers : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ViewModeFromModifiers, GivesTheModeOfTheHeldKeys)
{
    EXPECT_EQ(viewModeFromModifiers(GetParam().modifiers), GetParam().mode);
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Modifiers, ViewModeFromModifiers, ::testing::ValuesIn(MODE_CASES));

TEST(ViewColors, WhiteAndDarkGrey)
{
    const float* white = colorWhite();
    const float* grey = colorDarkGrey();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(white[i], 1.0F) << "channel " << i;
        EXPECT_EQ(grey[i], 0.25F) << "channel " << i;
    }
    EXPECT_EQ(white[3], 1.0F);
    EXPECT_EQ(grey[3], 1.0F);
}

}  // namespace
