// The program's one state record: the view, the scene's settings, the
// profile being shaped with its history, what is shown, the window's size,
// what the GL allows, where notices go, the window layer and the texture.
// Whoever runs the program holds it (main, in its own frame) and hands it to
// every function that reads or changes it; nothing of it lives anywhere else.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "mesh/mesh_limits.h"
#include "mesh/print_figures.h"
#include "profile/profile.h"
#include "profile/profile_history.h"
#include "scene/vase_scene.h"
#include "scene/window_layer.h"
#include "view/view_state.h"

// The texture as GL takes it: red, green and blue bytes, row after row of
// `width` texels, `height` rows. The raw file's 256 square is drawn texel
// for texel, as it always was; a picture of the user's is kept sharp, up to
// PICTURE_TEXTURE_MAX_SIDE on a side, and drawn through mipmaps, filtered
// trilinearly, so that it neither blurs up close nor shimmers far away.
// Held from start-up on; nothing on the frame's path allocates.
struct SceneTexture {
    std::vector<std::uint8_t> texels;
    int width;
    int height;
    int mipmapped;
};

// A line said over the picture: the file just saved, or that it was not.
inline constexpr std::size_t NOTICE_BYTES = 256;
using NoticeText = std::array<char, NOTICE_BYTES>;
// How long a notice stays over the picture.
inline constexpr unsigned NOTICE_SHOWN_MS = 4000;

// The plane in the profile panel: the pixel (window coordinates) of radius
// 0, height 0, and the pixels one unit spans on both axes.
struct PanelPlane {
    double originX;
    double originY;
    double pixelsPerUnit;
};

// A point of the plane: radius and height.
struct PlanePoint {
    double radius;
    double height;
};

// The profile being shaped: the working profile the vase is drawn from, the
// one it started as, the point chosen, and the edits taken as undo steps.
struct ProfileEditor {
    Profile working;
    Profile start;
    int selected;  // -1: none
    int hovered;   // the panel's point under the pointer, -1: none
    // A drag in the panel: the point it holds (-1: none), the profile before
    // it, for its one undo step, and the plane as it was at the press, so
    // that the point stays under the pointer while the panel would refit.
    int dragged;
    Profile beforeDrag;
    PanelPlane dragPlane;
    // From the pointer to the point held, so that the point does not jump
    // to the pointer's centre when it is taken a few pixels off.
    PlanePoint grabOffset;
    ProfileHistory history;
};

// The maker's figures the profile panel shows, for the piece the export
// would make of the working profile with the record's print options, and
// the parts of the curve that overhang: worked out when the profile changes
// while the panel is shown, never while a frame is drawn. The figures take
// a while, so a drag works out the overhangs alone until it ends.
struct PanelFigures {
    Profile of;    // the profile the figures were worked out for
    bool current;  // false until they are worked out for `of`
    bool made;     // false: the options make no piece of that profile
    PrintFigures figures;
    Profile marksOf;  // the profile the overhangs were found on
    bool marked;      // false until they are found on `marksOf`
    OverhangRanges overhangs;
};

// How the picture is laid on the vase, fitted for one profile, wrap and
// evaluator order: fitted again when one of them changes, after an event or
// at start-up, never while a frame is drawn.
struct FittedLaying {
    Profile of;        // the profile it was fitted to
    TextureWrap wrap;  // the wrap it lays
    int order;         // the evaluator order it was fitted in
    bool current;      // false until it is fitted for `of`, `wrap` and `order`
    TextureLaying laying;
};

struct VaseState {
    ViewState view;
    SceneState scene;
    ProfileEditor editor;
    // What is shown besides the vase: the profile panel (e), the list of
    // controls (h).
    int panelShown;
    int controlsShown;
    // The window's size, from the last reshape.
    int windowWidth;
    int windowHeight;
    // GL_MAX_EVAL_ORDER once a context has told it.
    int evaluatorOrder;
    // Where the name of a saved file is said: standard output, unless a
    // frame drawn without a window goes there.
    std::FILE* notices;
    // The last line said on the notices while the window shows them, drawn
    // over the picture until the timer numbered -noticeSerial takes it
    // away; empty: none. Each new line counts one more, so that an older
    // notice's timer leaves a newer one alone.
    NoticeText notice;
    int noticeSerial;
    // While the window shows notices, where a save's problems are said: the
    // terminal's standard error and, the reason kept, the notice. nullptr:
    // standard error alone.
    std::FILE* problems;
    const WindowLayer* window;
    // The piece to print the export, g and G make: the command line's
    // --height, --tolerance, --flat-base, --wall and --floor.
    MeshPrintOptions print;
    PanelFigures panelFigures;
    FittedLaying laying;
    SceneTexture texture;
};

// The mesh as the program starts.
inline constexpr SceneState SCENE_START_STATE = {
    .uSteps = MESH_DEFAULT_STEPS,
    .vSteps = MESH_DEFAULT_STEPS,
    .wireframe = 0,
    .showControlPoints = 0,
    .textureWrap = QUARTER_WRAP,
    .overlays = 0U,
    .curveStep = CURVE_START_STEP,
};

// `state` as the program starts, with `start` as the profile the vase starts
// from (and `o` puts back), no history, nothing shown, notices on standard
// output, and `window` as the layer. The texture is left for
// loadSceneTexels to fill.
void startVaseState(VaseState& state, const Profile& start, const WindowLayer& window);

// Works the panel's figures out again when the panel is shown and they are
// not for the working profile: after every event, never in a frame.
void refreshPanelFigures(VaseState& state);
// Fits the picture's laying again when it is not for the working profile,
// the scene's wrap and the evaluator order: at start-up and after every
// event, never in a frame.
void refreshTextureLaying(VaseState& state);
// From now on, whatever is said on the record's notices (the name of a file
// saved) is said on standard output and shown over the picture too, and so
// is why a save failed, on standard error. For the window, once it is open:
// the streams are the program's until it ends.
void showNoticesInWindow(VaseState& state);
// The notice's line set, counted, as when a saver says it.
void setNotice(VaseState& state, const char* text);
