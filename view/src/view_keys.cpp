// Letter, arrow and page keys, and the program's two ways to quit.
#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "view/control_table.h"
#include "view/view_state.h"
#include "view_key_actions.h"

namespace {

constexpr float LETTER_STEP = 2.0F;
constexpr float FINE_STEP = 1.0F;
constexpr float COARSE_STEP = 10.0F;
constexpr int QUIT_ENTRY = 0;

struct PresetOrientation {
    int key;
    float rotX;
    float rotY;
    float rotZ;
};

// Ctrl with an arrow or page key snaps to one of these.
constexpr std::array<PresetOrientation, 6> PRESETS = {{
    {GLUT_KEY_LEFT, 0.0F, 0.0F, 0.0F},
    {GLUT_KEY_UP, 0.0F, 0.0F, 0.0F},
    {GLUT_KEY_RIGHT, 0.0F, 180.0F, 0.0F},
    {GLUT_KEY_DOWN, 180.0F, 0.0F, 0.0F},
    {GLUT_KEY_PAGE_UP, 0.0F, 0.0F, 180.0F},
    {GLUT_KEY_PAGE_DOWN, 0.0F, 0.0F, 0.0F},
}};

const PresetOrientation* findPreset(int key)
{
    const auto* const found = std::ranges::find(PRESETS, key, &PresetOrientation::key);
    return found == PRESETS.end() ? nullptr : found;
}

void snapToPreset(ViewState& view, const PresetOrientation& preset)
{
    view.keyRotX = preset.rotX;
    view.keyRotY = preset.rotY;
    view.keyRotZ = preset.rotZ;
    view.mouseRotX = 0.0F;
    view.mouseRotY = 0.0F;
    view.mouseRotZ = 0.0F;
}

void turnByKey(ViewState& view, int key, float step)
{
    switch (key) {
    case GLUT_KEY_LEFT: view.keyRotY -= step; break;
    case GLUT_KEY_RIGHT: view.keyRotY += step; break;
    case GLUT_KEY_UP: view.keyRotX -= step; break;
    case GLUT_KEY_DOWN: view.keyRotX += step; break;
    case GLUT_KEY_PAGE_UP: view.keyRotZ -= step; break;
    case GLUT_KEY_PAGE_DOWN: view.keyRotZ += step; break;
    default: break;
    }
}

// The wheel's vertical notches, for the keys that zoom as one.
constexpr int VERTICAL_WHEEL = 0;
constexpr int NOTCH_AWAY = 1;
constexpr int NOTCH_TOWARDS = -1;

void turnByLetter(int axis, float step)
{
    ViewState& view = viewStateForUpdate();
    std::array<float*, 3> angles = {&view.keyRotX, &view.keyRotY, &view.keyRotZ};
    *angles.at(static_cast<std::size_t>(axis)) += step;
}

}  // namespace

// Letters turn the object in 2-degree steps about its own axes; + and =, and
// -, zoom as one notch of the wheel; t starts and stops the turntable; r
// goes back to the start view; Escape quits.
void turnUpByKey(int axis) { turnByLetter(axis, LETTER_STEP); }
void turnDownByKey(int axis) { turnByLetter(axis, -LETTER_STEP); }
void zoomInByKey(int /*which*/) { viewMouseWheel(VERTICAL_WHEEL, NOTCH_AWAY, 0, 0); }
void zoomOutByKey(int /*which*/) { viewMouseWheel(VERTICAL_WHEEL, NOTCH_TOWARDS, 0, 0); }
void toggleTurntableByKey(int /*which*/) { viewToggleTurntable(); }
void quitByKey(int /*which*/) { std::exit(0); }

void backToStartByKey(int /*which*/)
{
    viewStopTurntable();
    viewRestoreStartView(viewStateForUpdate());
}

// Every key stores its modifier mode, which then governs a drag under way.
int viewKeyboard(unsigned char key, int /*x*/, int /*y*/)
{
    ViewState& view = viewStateForUpdate();
    view.mode = viewModeFromModifiers();
    int which = 0;
    const ControlBinding* const row = findKeyRow(viewControlRows(), key, which);
    if (row == nullptr) {
        return 0;
    }
    row->act(which);
    return 1;
}

// Arrow and page keys: Ctrl snaps to a preset, Shift only redraws, Alt turns
// in coarse steps and every other combination in fine ones.
int viewSpecialKey(int key, int /*x*/, int /*y*/)
{
    ViewState& view = viewStateForUpdate();
    view.mode = viewModeFromModifiers();
    const PresetOrientation* const preset = findPreset(key);
    if (preset == nullptr) {
        return 0;
    }
    switch (view.mode) {
    case VIEW_MODE_ROTATE: break;
    case VIEW_MODE_ZOOM: snapToPreset(view, *preset); break;
    case VIEW_MODE_PAN: turnByKey(view, key, COARSE_STEP); break;
    default: turnByKey(view, key, FINE_STEP); break;
    }
    return 1;
}

void viewSpecialCallback(int key, int x, int y)
{
    if (viewSpecialKey(key, x, y) != 0) {
        viewRequestRedisplay();
    }
}

// The right button opens a menu whose one entry ends the program.
void viewCreateQuitMenu()
{
    glutCreateMenu(viewQuitMenuSelect);
    glutAddMenuEntry("Quitter", QUIT_ENTRY);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void viewQuitMenuSelect(int entry)
{
    if (entry == QUIT_ENTRY) {
        std::exit(0);
    }
}
