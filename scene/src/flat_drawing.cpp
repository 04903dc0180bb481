/*
 * Restores the matrices and attributes pushed when flat window-pixel drawing began.
 */
#include "flat_drawing.h"

#include <GL/gl.h>

void leaveFlatDrawing()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
