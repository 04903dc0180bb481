/*
 * Replaces the GLUT calls the program makes with functions that read and write one file-local
 * state, so that a test can set the modifier keys and the window size and then count redisplay
 * requests and buffer swaps. The same state keeps the last menu built: its callback, its last
 * entry and the button it is attached to. reset restores the defaults: a 300 × 300 window, no
 * modifiers, zero counts and an empty menu.
 */
#include "glut_seam.h"

#include <GL/glut.h>

namespace {

struct SeamState {
    int modifiers = 0;
    int windowWidth = 300;
    int windowHeight = 300;
    int redisplayRequests = 0;
    int swaps = 0;
    glut_seam::Menu menu;
};

// This is a single instance shared by every test in the process, so counts carry over from one
// test to the next until reset is called.
SeamState seam;

}  // namespace

namespace glut_seam {

void reset() { seam = SeamState{}; }
void setModifiers(int modifiers) { seam.modifiers = modifiers; }
void setWindowSize(int width, int height)
{
    seam.windowWidth = width;
    seam.windowHeight = height;
}
int redisplayRequests() { return seam.redisplayRequests; }
int swaps() { return seam.swaps; }
const Menu& menu() { return seam.menu; }

}  // namespace glut_seam

int FGAPIENTRY glutGetModifiers() { return seam.modifiers; }

int FGAPIENTRY glutGet(GLenum query)
{
    switch (query) {
    case GLUT_WINDOW_WIDTH: return seam.windowWidth;
    case GLUT_WINDOW_HEIGHT: return seam.windowHeight;
    // Any query other than the window's width and height answers 0.
    default: return 0;
    }
}

void FGAPIENTRY glutPostRedisplay() { ++seam.redisplayRequests; }

// Offscreen rendering has a single buffer: a swap only finishes the frame.
void FGAPIENTRY glutSwapBuffers()
{
    glFinish();
    ++seam.swaps;
}

int FGAPIENTRY glutCreateMenu(void (*callback)(int))
{
    ++seam.menu.created;
    seam.menu.callback = callback;
    // Menu ids count up from 1 with each menu created, and only the most recent callback is kept.
    return seam.menu.created;
}

void FGAPIENTRY glutAddMenuEntry(const char* label, int value)
{
    // Each call overwrites the previous one, so only the last entry added to the menu can be
    // inspected.
    seam.menu.entry = label;
    seam.menu.entryValue = value;
}

void FGAPIENTRY glutAttachMenu(int button) { seam.menu.attachedButton = button; }
