// The quit menu as GLUT builds it: only the window links this file.
#include <GL/glut.h>

#include "view/view_control.h"

void viewCreateQuitMenu(void (*select)(int entry))
{
    glutCreateMenu(select);
    glutAddMenuEntry("Quitter", VIEW_QUIT_ENTRY);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}
