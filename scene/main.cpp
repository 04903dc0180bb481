// Vase par revolution avec texture: start-up, then GLUT's event loop.
#include <GL/glut.h>

#include "scene/vase_scene.h"
#include "view/view_control.h"

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Vase par revolution avec texture");
    initScene();
    viewCreateQuitMenu();
    viewSetVolume(-7.0F, 7.0F, -7.0F, 7.0F, -500.0F, 500.0F);
    viewSetPanFactor(1.0F);
    glutReshapeFunc(viewReshape);
    glutKeyboardFunc(sceneKeyboard);
    glutSpecialFunc(viewSpecialCallback);
    glutMotionFunc(viewMotionCallback);
    glutMouseFunc(viewMouseCallback);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
