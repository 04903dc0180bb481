// The vase scene: a textured, lit surface of revolution drawn with OpenGL's
// two-dimensional evaluators from the working profile, the profile panel
// beside it, and the program's answer to every event: applyControl.
#pragma once

#include <array>
#include <cstdint>

#include "base/texture_size.h"
#include "mesh/vase_mesh.h"
#include "picture/picture_loader.h"
#include "profile/profile.h"
#include "view/control_event.h"

struct VaseState;
struct SceneTexture;

inline constexpr int ARC_POINTS = 4;
inline constexpr int POINT_FLOATS = 3;
// Handle length of the cubic arc for a quarter circle, as a fraction of the radius.
inline constexpr float ARC_HANDLE = 0.55F;

// The cubic arc's largest distance from the unit circle, |r(u) - 1| over the
// quarter, where r(u) is the distance of the arc of handle ARC_HANDLE from
// the centre at u; and the u where it is. The arc overlay (5) writes it.
struct ArcDeparture {
    double largest;
    double atU;
};
ArcDeparture arcDeparture();

// One quarter's control points, row after row: a point's stride is 3 floats
// and a row's stride 12, as glMap2f reads them. A row for each profile
// point; the rows past the profile's count are not read.
using ControlPoint = std::array<float, POINT_FLOATS>;
using ControlRow = std::array<ControlPoint, ARC_POINTS>;
using ControlNet = std::array<ControlRow, PROFILE_MAX_POINTS>;
static_assert(sizeof(ControlNet) == sizeof(float) * PROFILE_MAX_POINTS * ARC_POINTS * POINT_FLOATS);

// The overlays that show how the vase is made, a bit each, keys 1 to 6.
enum Overlay : unsigned {
    OVERLAY_NET = 1U << 0U,           // the control net of the four quarters
    OVERLAY_ISO_LINES = 1U << 1U,     // the evaluator grid's u and v lines
    OVERLAY_NORMALS = 1U << 2U,       // a segment along the normal at each grid point
    OVERLAY_CONSTRUCTION = 1U << 3U,  // de Casteljau at t, and the circle of latitude
    OVERLAY_CIRCLE = 1U << 4U,        // the cubic quarter arc against the exact circle
    OVERLAY_CUTAWAY = 1U << 5U,       // one quarter taken away
};
inline constexpr int OVERLAY_COUNT = 6;

// The construction's parameter t moves in hundredths, so that ] then [ is
// the very same t again, within 0 and 1.
inline constexpr int CURVE_STEPS = 100;
inline constexpr int CURVE_START_STEP = 50;
// What [ and ] move it by, and with Alt.
inline constexpr int CURVE_STEP_PLAIN = 5;
inline constexpr int CURVE_STEP_FINE = 1;

struct SceneState {
    int uSteps;
    int vSteps;
    int wireframe;
    int showControlPoints;
    // How the texture goes around, set at start from --wrap or the picture.
    TextureWrap textureWrap;
    unsigned overlays;
    int curveStep;  // t = curveStep / CURVE_STEPS
};

// The construction's t.
constexpr double curveParameter(const SceneState& scene)
{
    return static_cast<double>(scene.curveStep) / CURVE_STEPS;
}
constexpr bool overlayShown(const SceneState& scene, Overlay overlay)
{
    return (scene.overlays & overlay) != 0U;
}

const std::uint8_t* textureImage(const VaseState& state);
// The texture as the exports carry it.
MeshTexture exportTexture(const VaseState& state);

// The profile the vase is drawn from: the start profile, then as edited.
const Profile& workingProfile(const VaseState& state);
// The profile point chosen with n / N or a drag, or -1 for none.
int selectedProfilePoint(const VaseState& state);

// The program's one way in: the event applied to the record, and what the
// window must do next. The window, --keys, --export and the tests all come
// through here.
ControlEffects applyControl(VaseState& state, const ControlEvent& event);
// Carries out what applyControl said through the record's window layer:
// the redraw, the saved picture, mesh and profile, full screen, the timer,
// the end of the program.
void carryOutControlEffects(VaseState& state, const ControlEffects& effects);
// --keys: each character applied as typed with no modifier held, and what
// follows carried out.
void typeKeys(VaseState& state, const char* keys);

// The parts of applyControl. A character or special key, through the one
// table of controls; the mouse, whose plain left drag on a point of the
// panel moves it and whose other events go on to the view control; a reshape,
// which gives the panel, when shown, the left of the window and the view the rest.
ControlEffects sceneKeyboard(VaseState& state, const ControlEvent& event);
ControlEffects sceneMouseButton(VaseState& state, const ControlEvent& event);
ControlEffects sceneMotion(VaseState& state, int x, int y);
ControlEffects scenePassiveMotion(VaseState& state, int x, int y);
void sceneReshape(VaseState& state, int width, int height);
// The timer of the notice numbered `serial` has run out.
ControlEffects noticeTimerTick(VaseState& state, int serial);

// The frame, then the list of controls when shown, flushed and swapped.
void display(const VaseState& state);
// The frame as display draws it, without the list of controls, buffers not swapped.
void drawFrame(const VaseState& state);
// F12: that frame drawn into the back buffer and saved as vase-NNN.png, the
// name said on the record's notices. True when the file was saved.
bool saveShownFrame(const VaseState& state);
// The turn's frame `frame` of `frames`: the record's vase turned about its
// own axis by 360 * frame / frames degrees from `startAngle`.
void turnForFrame(VaseState& state, float startAngle, int frame, int frames);
// T: one turn from the view on screen, drawn into the back buffer at the
// window's size and saved as vase-NNN.webp, the name said on the record's
// notices; the view is left as it was. True when the file was saved.
bool saveTurntableFile(VaseState& state);

// The vase surface: the profile's rows as quarter arcs.
void fillControlNet(const Profile& profile, ControlNet& net);
void drawVase(const VaseState& state);

// Reads the texture file transposed into `texture` (see texture_lighting.cpp).
void loadRawTexture(SceneTexture& texture, const char* fileName, int count, int stride);
// The record's texels, without GL: the picture's, scaled to the texture's
// square, or the raw file's as the program finds it (nullptr).
void loadSceneTexels(VaseState& state, const PictureTexels* picture);
// The record's texels taken from a sharp picture of the user's, which is
// left empty.
void takeSceneTexture(VaseState& state, PictureTexture& picture);
// How a picture's texture goes to GL: at its own sides when GL takes them
// (no side above GL_MAX_TEXTURE_SIZE, `largest`; sides that are not powers
// of two from GL 2.0 or with GL_ARB_texture_non_power_of_two), otherwise
// brought down to fit, to powers of two where GL wants them; GL makes its
// mipmaps (GL_GENERATE_MIPMAP) from GL 1.4 on.
struct TextureUpload {
    int width;
    int height;
    int mipmaps;
};
TextureUpload textureUploadFor(const char* version, const char* extensions, int largest, int width,
                               int height);
