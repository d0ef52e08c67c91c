// The demo's keys, through the form's message processing as the loop
// delivers them, and its own animation.
#include "GlFixture.h"

namespace {

using platform::kAltDown;
using platform::kCtrlDown;
using platform::kLeftDown;
using platform::kShiftDown;

class DemoKeysTest : public GlTest {
 protected:
  TestForm1* Form() {
    TestForm1* form = MakeForm();
    form->FSpinTimer->Enabled = false;  // only the keys move anything here
    form->FSceneRotY = form->FSceneRotX = 10;
    Application->MainForm = form;
    return form;
  }
};

struct KeyCase {
  const char* name;
  WORD key;
  unsigned state;
  float rotY, rotX, x, y, z;  // expected after the key, from 10, 10, 0, 0, 0
};

TEST_F(DemoKeysTest, ArrowsTurnOrMoveTheSceneAndEveryKeyRedraws) {
  const float d = 0.1f, dd = static_cast<float>(0.1f + 0.1);
  const KeyCase cases[] = {
      {"left", VK_LEFT, 0, 7, 10, 0, 0, 0},
      {"right", VK_RIGHT, 0, 13, 10, 0, 0, 0},
      {"up", VK_UP, 0, 10, 7, 0, 0, 0},
      {"down", VK_DOWN, 0, 10, 13, 0, 0, 0},
      {"ctrl left", VK_LEFT, kCtrlDown, 10, 10, -d, 0, 0},
      {"ctrl right", VK_RIGHT, kCtrlDown, 10, 10, d, 0, 0},
      {"ctrl up", VK_UP, kCtrlDown, 10, 10, 0, d, 0},
      {"ctrl down", VK_DOWN, kCtrlDown, 10, 10, 0, -d, 0},
      {"shift left", VK_LEFT, kShiftDown, 10, 10, -d, 0, 0},
      {"shift right", VK_RIGHT, kShiftDown, 10, 10, d, 0, 0},
      {"shift up", VK_UP, kShiftDown, 10, 10, 0, 0, -d},
      {"shift down", VK_DOWN, kShiftDown, 10, 10, 0, 0, d},
      {"both left", VK_LEFT, kCtrlDown | kShiftDown, 10, 10, -dd, 0, 0},
      {"both right", VK_RIGHT, kCtrlDown | kShiftDown, 10, 10, dd, 0, 0},
      {"both up", VK_UP, kCtrlDown | kShiftDown, 10, 10, 0, d, -d},
      {"both down", VK_DOWN, kCtrlDown | kShiftDown, 10, 10, 0, -d, d},
      {"alt left", VK_LEFT, kAltDown, 10, 10, 0, 0, 0},
      {"ctrl left, button held", VK_LEFT, kCtrlDown | kLeftDown, 10, 10, -d, 0, 0},
      {"left, button held", VK_LEFT, kLeftDown, 10, 10, 0, 0, 0},
      {"a letter", 'A', 0, 10, 10, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    TestForm1* form = Form();
    const int scenes = form->scenes;
    Send(form, WM_KEYDOWN, c.key, 0, c.state);
    EXPECT_FLOAT_EQ(form->FSceneRotY, c.rotY) << c.name;
    EXPECT_FLOAT_EQ(form->FSceneRotX, c.rotX) << c.name;
    EXPECT_FLOAT_EQ(form->FSceneX, c.x) << c.name;
    EXPECT_FLOAT_EQ(form->FSceneY, c.y) << c.name;
    EXPECT_FLOAT_EQ(form->FSceneZ, c.z) << c.name;
    EXPECT_EQ(form->scenes, scenes + 1) << c.name << ": redrawn once";
    EXPECT_FALSE(form->Timer1->Enabled) << c.name;
    // Not freed here: a view's teardown asks the loop to end.
  }
}

TEST_F(DemoKeysTest, QAndF2SwitchTheAnimationOnlyWithoutModifiers) {
  TestForm1* form = Form();
  struct Step {
    WORD key;
    unsigned state;
    bool on;
  } steps[] = {
      {'Q', 0, true},           {'Q', 0, false},   {VK_F2, 0, true},       {'Q', kShiftDown, true},
      {VK_F2, kCtrlDown, true}, {VK_F2, 0, false}, {'Q', kAltDown, false},
  };
  for (const Step& s : steps) {
    Send(form, WM_KEYDOWN, s.key, 0, s.state);
    EXPECT_EQ(form->Timer1->Enabled, s.on) << s.key << " " << s.state;
  }
}

TEST_F(DemoKeysTest, AnimationTurnsTheSceneEachEvent) {
  TestForm1* form = Form();
  const int scenes = form->scenes;
  for (int i = 0; i < 5; ++i) form->Timer1Timer(nullptr);
  EXPECT_FLOAT_EQ(form->FSceneRotY, 15);
  EXPECT_NEAR(form->FSceneRotX, 10.5, 1e-5);
  EXPECT_EQ(form->scenes, scenes + 5);
}

TEST_F(DemoKeysTest, EscapeReachesTheHandlerAndThenClosesTheForm) {
  TestForm1* form = Form();
  const int scenes = form->scenes;
  Send(form, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(form->scenes, scenes + 1) << "the demo's handler ran first";
  EXPECT_TRUE(Application->Terminated) << "closing the main form ends the application";
}

TEST_F(DemoKeysTest, F1ReachesTheHandlerAndShowsTheAboutBox) {
  TestForm1* form = Form();
  const int scenes = form->scenes;
  Send(form, WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(form->scenes, scenes + 1);
  ASSERT_EQ(backend_->boxes.size(), 1u);
  const auto& box = backend_->boxes[0];
  EXPECT_EQ(box.title, "TSferon");
  EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(box.owner, form->Handle);
  const std::string gl = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const std::string glu = reinterpret_cast<const char*>(gluGetString(GLU_VERSION));
  const std::string text = box.text;
  EXPECT_EQ(text.rfind("Sferon 1.1\n", 0), 0u) << text;
  const auto credits = text.find('\n') + 1;
  const auto gap = text.find("\n\n", credits);
  ASSERT_NE(gap, std::string::npos);
  EXPECT_NE(text.substr(credits, gap - credits).find("Sferon"), std::string::npos)
      << "the credits name the project";
  EXPECT_EQ(text.substr(gap + 2), "OpenGL, wersja " + gl + "\nGLU, wersja " + glu);
  EXPECT_FALSE(Application->Terminated);
}

}  // namespace
