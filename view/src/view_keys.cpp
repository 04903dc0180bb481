// Letter, arrow and page keys, and the program's two ways to quit.
#include <GL/glut.h>

#include <algorithm>
#include <array>

#include "view/view_control_rows.h"
#include "view/view_state.h"

namespace {

constexpr float LETTER_STEP = 2.0F;
constexpr float FINE_STEP = 1.0F;
constexpr float COARSE_STEP = 10.0F;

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
constexpr int NOTCH_AWAY = 1;
constexpr int NOTCH_TOWARDS = -1;

ControlEffects turnByLetter(ViewState& view, int axis, float step)
{
    std::array<float*, 3> angles = {&view.keyRotX, &view.keyRotY, &view.keyRotZ};
    *angles.at(static_cast<std::size_t>(axis)) += step;
    return NO_EFFECTS;
}

}  // namespace

// Letters turn the object in 2-degree steps about its own axes; + and =, and
// -, zoom as one notch of the wheel; t starts and stops the turntable; r
// goes back to the start view; Escape quits. The redraw that follows every
// character key is the caller's.
ControlEffects turnUpByKey(ViewState& view, const KeyInput& press)
{
    return turnByLetter(view, press.which, LETTER_STEP);
}

ControlEffects turnDownByKey(ViewState& view, const KeyInput& press)
{
    return turnByLetter(view, press.which, -LETTER_STEP);
}

ControlEffects zoomInByKey(ViewState& view, const KeyInput& /*press*/)
{
    viewMouseWheel(view, VERTICAL_WHEEL, NOTCH_AWAY, 0, 0);
    return NO_EFFECTS;
}

ControlEffects zoomOutByKey(ViewState& view, const KeyInput& /*press*/)
{
    viewMouseWheel(view, VERTICAL_WHEEL, NOTCH_TOWARDS, 0, 0);
    return NO_EFFECTS;
}

ControlEffects toggleTurntableByKey(ViewState& view, const KeyInput& press)
{
    return viewToggleTurntable(view, press.timeMs);
}

ControlEffects quitByKey(ViewState& /*view*/, const KeyInput& /*press*/)
{
    return controlEffect(EFFECT_QUIT);
}

ControlEffects backToStartByKey(ViewState& view, const KeyInput& /*press*/)
{
    viewStopTurntable(view);
    viewRestoreStartView(view);
    return NO_EFFECTS;
}

ControlEffects turnByArrowKey(ViewState& view, const KeyInput& press)
{
    return viewSpecialCallback(view, press.key, press.modifiers);
}

ControlEffects viewKeyboard(ViewState& view, const ControlBinding* row, const KeyInput& press)
{
    view.mode = viewModeFromModifiers(press.modifiers);
    if (row == nullptr || row->act.view == nullptr) {
        return NO_EFFECTS;
    }
    return row->act.view(view, press);
}

// Ctrl snaps to a preset, Shift only redraws, Alt turns in coarse steps and
// every other combination in fine ones.
int viewSpecialKey(ViewState& view, int key, int modifiers)
{
    view.mode = viewModeFromModifiers(modifiers);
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

ControlEffects viewSpecialCallback(ViewState& view, int key, int modifiers)
{
    return viewSpecialKey(view, key, modifiers) != 0 ? REDRAW : NO_EFFECTS;
}

ControlEffects viewQuitMenuSelect(int entry)
{
    return entry == VIEW_QUIT_ENTRY ? controlEffect(EFFECT_QUIT) : NO_EFFECTS;
}
