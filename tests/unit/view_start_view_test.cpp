// r: back to the start view. Every turn, the zoom and the pan go back to
// their start-up values and the turntable stops; the mesh, the wire frame,
// the control points and the list of controls stay as they are.
#include <string>

#include "scene/vase_scene.h"
#include "view_fixture.h"

namespace {

class StartView : public view_test::ViewFixture {
protected:
    void press(const std::string& keys) { type(keys.c_str()); }
};

TEST_F(StartView, RPutsTheViewBackAndKeepsTheScene)
{
    drag(view_test::SHIFT, 100, 100, 140, 70);
    drag(view_test::SHIFT | view_test::CTRL, 100, 100, 130, 90);
    drag(view_test::CTRL, 100, 100, 100, 160);
    drag(view_test::ALT, 100, 100, 60, 130);
    viewMouseWheel(0, -1, 150, 150);
    setModifiers(view_test::ALT);
    sceneSpecial(GLUT_KEY_PAGE_UP);
    setModifiers(0);
    press("xyZ+qqSaph");
    setElapsedMs(0);
    press("t");
    setElapsedMs(2000);
    fireTimers();
    const ViewState before = viewState();
    const SceneState scene = sceneState();
    ASSERT_NE(before.spinAngle, 0.0F);
    ASSERT_NE(before.transX, 0.0F);

    test.window.redisplays = 0;
    press("r");
    EXPECT_EQ(redisplayRequests(), 1);
    const ViewState& after = viewState();
    EXPECT_EQ(after.mouseRotX, 0.0F);
    EXPECT_EQ(after.mouseRotY, 0.0F);
    EXPECT_EQ(after.mouseRotZ, 0.0F);
    EXPECT_EQ(after.keyRotX, 0.0F);
    EXPECT_EQ(after.keyRotY, 0.0F);
    EXPECT_EQ(after.keyRotZ, 0.0F);
    EXPECT_EQ(after.transX, 0.0F);
    EXPECT_EQ(after.transY, 0.0F);
    EXPECT_EQ(after.scale, 1.0F);
    EXPECT_EQ(after.spinAngle, 0.0F);
    EXPECT_EQ(after.spinning, 0);
    // What is not the picture's orientation stays.
    EXPECT_EQ(after.panFactor, before.panFactor);
    EXPECT_EQ(after.projection, before.projection);
    EXPECT_EQ(after.viewportWidth, before.viewportWidth);
    EXPECT_EQ(sceneState().uSteps, scene.uSteps);
    EXPECT_EQ(sceneState().vSteps, scene.vSteps);
    EXPECT_EQ(sceneState().wireframe, 1);
    EXPECT_EQ(sceneState().showControlPoints, 1);
    EXPECT_TRUE((test.vase.controlsShown != 0));

    // The turntable's last timer dies without a frame.
    setElapsedMs(4000);
    fireTimers();
    EXPECT_EQ(pendingTimers(), 0);
    EXPECT_EQ(redisplayRequests(), 1);
    EXPECT_EQ(viewState().spinAngle, 0.0F);
}

// F11 asks GLUT for the full screen, once a press, and changes nothing of
// the view or the scene; GLUT's reshape brings the new frame.
TEST_F(StartView, F11TogglesTheFullScreenAndNothingElse)
{
    const ViewState before = viewState();
    sceneSpecial(GLUT_KEY_F11);
    EXPECT_EQ(fullScreenToggles(), 1);
    sceneSpecial(GLUT_KEY_F11);
    EXPECT_EQ(fullScreenToggles(), 2);
    EXPECT_EQ(redisplayRequests(), 0);
    EXPECT_EQ(viewState().scale, before.scale);
    EXPECT_EQ(viewState().keyRotY, before.keyRotY);
    EXPECT_EQ(sceneState().uSteps, 20);
}

}  // namespace
