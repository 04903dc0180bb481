// What the view's character keys do, for its rows of the table of controls.
// Each takes the place of the key typed in its row's keys.
#pragma once

// x y z / X Y Z: 2° about the vase's own X, Y or Z axis, up or down.
void turnUpByKey(int axis);
void turnDownByKey(int axis);
// + and =, and -: as one notch of the wheel.
void zoomInByKey(int which);
void zoomOutByKey(int which);
void toggleTurntableByKey(int which);
void backToStartByKey(int which);
void quitByKey(int which);
