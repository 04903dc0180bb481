// r: back to the start view. Every turn, the zoom and the pan go back to
// their start-up values and the turntable stops; the mesh, the wire frame,
// the control points and the list of controls stay as they are.
#include <string>

#include "scene/vase_scene.h"
#include "shell/controls_overlay.h"
#include "view_fixture.h"

namespace {

class StartView : public view_test::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        sceneResetState();
        hideControlsOverlay();
    }
    void TearDown() override
    {
        sceneResetState();
        hideControlsOverlay();
        ViewFixture::TearDown();
    }

    static void press(const std::string& keys)
    {
        for (const char key : keys) {
            sceneKeyboard(static_cast<unsigned char>(key), 0, 0);
        }
    }
};

TEST_F(StartView, RPutsTheViewBackAndKeepsTheScene)
{
    view_test::drag(view_test::SHIFT, 100, 100, 140, 70);
    view_test::drag(view_test::SHIFT | view_test::CTRL, 100, 100, 130, 90);
    view_test::drag(view_test::CTRL, 100, 100, 100, 160);
    view_test::drag(view_test::ALT, 100, 100, 60, 130);
    viewMouseWheel(0, -1, 150, 150);
    glut_seam::setModifiers(view_test::ALT);
    sceneSpecialCallback(GLUT_KEY_PAGE_UP, 0, 0);
    glut_seam::setModifiers(0);
    press("xyZ+qqSaph");
    glut_seam::setElapsedMs(0);
    press("t");
    glut_seam::setElapsedMs(2000);
    glut_seam::fireTimers();
    const ViewState before = viewState();
    const SceneState scene = sceneState();
    ASSERT_NE(before.spinAngle, 0.0F);
    ASSERT_NE(before.transX, 0.0F);

    glut_seam::reset();
    press("r");
    EXPECT_EQ(glut_seam::redisplayRequests(), 1);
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
    EXPECT_TRUE(controlsOverlayShown());

    // The turntable's last timer dies without a frame.
    glut_seam::setElapsedMs(4000);
    glut_seam::fireTimers();
    EXPECT_EQ(glut_seam::pendingTimers(), 0);
    EXPECT_EQ(glut_seam::redisplayRequests(), 1);
    EXPECT_EQ(viewState().spinAngle, 0.0F);
}

// F11 asks GLUT for the full screen, once a press, and changes nothing of
// the view or the scene; GLUT's reshape brings the new frame.
TEST_F(StartView, F11TogglesTheFullScreenAndNothingElse)
{
    const ViewState before = viewState();
    sceneSpecialCallback(GLUT_KEY_F11, 0, 0);
    EXPECT_EQ(glut_seam::fullScreenToggles(), 1);
    sceneSpecialCallback(GLUT_KEY_F11, 0, 0);
    EXPECT_EQ(glut_seam::fullScreenToggles(), 2);
    EXPECT_EQ(glut_seam::redisplayRequests(), 0);
    EXPECT_EQ(viewState().scale, before.scale);
    EXPECT_EQ(viewState().keyRotY, before.keyRotY);
    EXPECT_EQ(sceneState().uSteps, 20);
}

}  // namespace
