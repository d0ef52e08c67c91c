// SPDX-License-Identifier: Zlib
// Status captions of a view's own: with ShowInfo on, the view hands the
// figures of each caption to ShowStatus, whose default writes the Polish
// ones, and a view that overrides it writes what it likes instead.
#include <functional>
#include <string>
#include <vector>

#include "OpenView.h"

namespace {

// Keeps every status it is given, and writes only how many came.
class TRecordingView : public TOpenView {
 public:
  using TOpenView::TOpenView;
  std::vector<TSferonStatus> statuses;

 protected:
  void ShowStatus(const TSferonStatus& status) override {
    statuses.push_back(status);
    Caption = AnsiString("status ") + std::to_string(statuses.size()).c_str();
  }
};

// The README's example of a view of one's own: its own title, and the
// figures after it in English.
class TTitledView : public TSferon {
 public:
  explicit TTitledView(TComponent* Owner) : TSferon(Owner) {
    Caption = Title;
    ShowInfo = true;  // the figures then go to ShowStatus
  }
  const AnsiString Title = "Molecule";

 protected:
  void ShowStatus(const TSferonStatus& s) override {
    if (s.Kind == TSferonStatus::skCamera)
      Caption = Title + " - " + FloatToStr(s.R) + " away, turned " + FloatToStr(s.Phi) + " and " +
                FloatToStr(s.Theta) + " degrees";
    else
      Caption = Title + " - slowing down";
  }
  void DrawScene() override {}
};

// The spin's step in reach.
class TOpenTitledView : public TTitledView {
 public:
  using TSferon::SpinTimerTimer;
  using TTitledView::TTitledView;
};

// One input, the figures it reports and the default caption that shows them.
struct Case {
  const char* name;
  std::function<void(TOpenView*)> input;
  TSferonStatus figures;
  const char* caption;
};

TSferonStatus CameraFigures(double r, double phi, double theta, double x, double y) {
  TSferonStatus s;
  s.Kind = TSferonStatus::skCamera;
  s.R = r, s.Phi = phi, s.Theta = theta, s.X = x, s.Y = y;
  return s;
}

TSferonStatus SpinFigures(double phi, double theta) {
  TSferonStatus s;
  s.Kind = TSferonStatus::skSpin;
  s.SpinPhi = phi, s.SpinTheta = theta;
  return s;
}

const Case kCases[] = {
    // From 350 degrees, 52 px and 27 px: 10.4 and 5.4 more, shown in range and
    // rounded.
    {"left drag",
     [](TOpenView* v) {
       TSferonCamera c;
       c.R = 4, c.Phi = 350, c.X = 0.5f, c.Y = -0.25f;
       v->SetCamera(c);
       v->Press(WM_LBUTTONDOWN, 100, 100);
       v->Move(MK_LBUTTON, 152, 127);
     },
     CameraFigures(4, 0, 5, 0.5, -0.25), "Kamera: R=4, Phi=0, Theta=5, X=0.5, Y=-0.25"},
    // 75 px right and 30 px up: the float of 0.4 with its digits.
    {"right drag",
     [](TOpenView* v) {
       v->Press(WM_RBUTTONDOWN, 100, 100);
       v->Move(MK_RBUTTON, 175, 70);
     },
     CameraFigures(10, 0, 0, 1, 0.4f), "Kamera: R=10, Phi=0, Theta=0, X=1, Y=0.400000005960464"},
    {"wheel", [](TOpenView* v) { v->Wheel(-120); }, CameraFigures(9, 0, 0, 0, 0),
     "Kamera: R=9, Phi=0, Theta=0, X=0, Y=0"},
    {"damped spin step",
     [](TOpenView* v) {
       v->StartSpin(3, -1.5f, 0.3f);
       v->SpinTimerTimer(nullptr);
     },
     SpinFigures(2.97f, -1.47f), "Szybkosc obrotow: Phi=2.97000002861023, Theta=-1.47000002861023"},
};

using StatusCaptionTest = NullTest;

TEST_F(StatusCaptionTest, AViewOfItsOwnGetsTheFiguresTheDefaultCaptionShows) {
  for (const Case& c : kCases) {
    auto* own = new TRecordingView(Application);
    own->ShowInfo = true;
    own->Caption = "Mine";
    c.input(own);
    ASSERT_EQ(own->statuses.size(), 1u) << c.name;
    const TSferonStatus& got = own->statuses[0];
    EXPECT_EQ(got.Kind, c.figures.Kind) << c.name;
    if (got.Kind == TSferonStatus::skCamera) {
      EXPECT_DOUBLE_EQ(got.R, c.figures.R) << c.name;
      EXPECT_DOUBLE_EQ(got.Phi, c.figures.Phi) << c.name;
      EXPECT_DOUBLE_EQ(got.Theta, c.figures.Theta) << c.name;
      EXPECT_DOUBLE_EQ(got.X, c.figures.X) << c.name;
      EXPECT_DOUBLE_EQ(got.Y, c.figures.Y) << c.name;
    } else {
      EXPECT_DOUBLE_EQ(got.SpinPhi, c.figures.SpinPhi) << c.name;
      EXPECT_DOUBLE_EQ(got.SpinTheta, c.figures.SpinTheta) << c.name;
    }
    EXPECT_EQ(own->CaptionText(), "status 1") << c.name << ": what the view wrote, and only that";

    auto* standard = new TOpenView(Application);
    standard->ShowInfo = true;
    c.input(standard);
    EXPECT_EQ(standard->CaptionText(), c.caption) << c.name;
  }
}

TEST_F(StatusCaptionTest, WithoutShowInfoNoViewIsAsked) {
  for (const Case& c : kCases) {
    auto* own = new TRecordingView(Application);
    own->Caption = "Mine";
    c.input(own);
    EXPECT_TRUE(own->statuses.empty()) << c.name;
    EXPECT_EQ(own->CaptionText(), "Mine") << c.name;
  }
}

TEST_F(StatusCaptionTest, TheReadmesViewKeepsItsTitleBeforeTheFigures) {
  auto* view = new TOpenTitledView(Application);
  EXPECT_EQ(view->Caption.operator AnsiString(), "Molecule");
  view->Perform(WM_LBUTTONDOWN, MK_LBUTTON, sferon::PositionLParam(100, 100));
  view->Perform(WM_MOUSEMOVE, MK_LBUTTON, sferon::PositionLParam(150, 125));
  EXPECT_EQ(view->Caption.operator AnsiString(), "Molecule - 10 away, turned 10 and 5 degrees");
  view->StartSpin(1, 0, 0.3f);
  view->SpinTimerTimer(nullptr);
  EXPECT_EQ(view->Caption.operator AnsiString(), "Molecule - slowing down");
}

}  // namespace
