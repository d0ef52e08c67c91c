// SPDX-License-Identifier: Zlib
// Whoever reports a form's size (the window system through the glue, the
// program's own change, a poster), one rule, the form's, the same on every
// platform (vcl/FormWindow): a report that says the window's last size and
// kind again, at the same pixels, reaches nobody. The program's own size
// reaches the form at once, from inside the call that made it.
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "NullFixture.h"
#include "core/Runtime.h"

namespace {

using platform::WindowState;

// The null window system, with a GL surface that can have more pixels than
// the client area has units (a page zoomed, a screen of another density).
class PixelsBackend : public platform::NullBackend {
 public:
  platform::Size NativeDrawableSize(HWND id) override {
    const platform::Size client = NativeClientSize(id);
    return {pixelsPerUnit * client.width, pixelsPerUnit * client.height};
  }
  int pixelsPerUnit = 1;
};

struct Report {
  WPARAM kind;
  DWORD size;
  friend bool operator==(const Report& a, const Report& b) { return a.kind == b.kind && a.size == b.size; }
  friend std::ostream& operator<<(std::ostream& o, const Report& r) {
    return o << "kind " << r.kind << " size 0x" << std::hex << r.size << std::dec;
  }
};

class SizeCountingForm : public TForm {
 public:
  using TForm::TForm;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_SIZE) seen.push_back({m.WParam, static_cast<DWORD>(m.LParam)});
    TForm::WndProc(m);
  }
  std::vector<Report> seen;
};

class SizeReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<PixelsBackend>();
    backend_ = backend.get();
    platform::StartApplication(std::move(backend), "sferon-tests");
  }
  void TearDown() override { platform::StopApplication(); }

 public:  // for the cases' steps
  // A form with its window, 640 by 480, which heard its size while it was
  // made; what it hears afterwards is kept.
  SizeCountingForm* NewForm() {
    auto* form = new SizeCountingForm(Application);
    form->GetHandle();
    EXPECT_EQ(form->seen.size(), 1u) << "a new window hears its size once, while it is made";
    form->seen.clear();
    return form;
  }
  PixelsBackend* backend_ = nullptr;
};

platform::MessageGlue& Glue() { return platform::Runtime().Glue(); }

TEST_F(SizeReportTest, ReportsThatChangeNothingReachNobody) {
  struct Case {
    const char* what;
    std::function<void(SizeReportTest&, SizeCountingForm&)> calls;
    std::vector<Report> seen;
  } cases[] = {
      {"the same size twice",
       [](SizeReportTest&, SizeCountingForm& f) {
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 400, 300);
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 400, 300);
       },
       {{SIZE_RESTORED, 0x012C0190}}},
      {"the kind changes, the size does not",
       [](SizeReportTest&, SizeCountingForm& f) {
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 400, 300);
         Glue().InputWindowSize(f.Handle, WindowState::Maximized, 400, 300);
       },
       {{SIZE_RESTORED, 0x012C0190}, {SIZE_MAXIMIZED, 0x012C0190}}},
      {"minimized twice, whatever size the backend gives",
       [](SizeReportTest&, SizeCountingForm& f) {
         Glue().InputWindowSize(f.Handle, WindowState::Minimized, 400, 300);
         Glue().InputWindowSize(f.Handle, WindowState::Minimized, 160, 28);
       },
       {{SIZE_MINIMIZED, 0}}},
      {"the program's own size, then the backend's report of it",
       [](SizeReportTest&, SizeCountingForm& f) {
         f.Width = 500;
         EXPECT_EQ(f.seen.size(), 1u) << "from inside the change";
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 500, 480);
       },
       {{SIZE_RESTORED, 0x01E001F4}}},
      {"the backend's size, then the program's own of the same",
       [](SizeReportTest& t, SizeCountingForm& f) {
         t.backend_->windows[f.Handle].frame.width = 500;  // the user made it so
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 500, 480);
         Application->ProcessMessages();
         f.Width = 500;
       },
       {{SIZE_RESTORED, 0x01E001F4}}},
      // A page zoomed: the size stays, the view's picture has more pixels.
      {"the same size at other pixels",
       [](SizeReportTest& t, SizeCountingForm& f) {
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 640, 480);
         Application->ProcessMessages();
         t.backend_->pixelsPerUnit = 2;
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 640, 480);
       },
       {{SIZE_RESTORED, 0x01E00280}}},
      {"another window's size is its own",
       [](SizeReportTest& t, SizeCountingForm& f) {
         SizeCountingForm* other = t.NewForm();
         Glue().InputWindowSize(other->Handle, WindowState::Restored, 400, 300);
         Glue().InputWindowSize(f.Handle, WindowState::Restored, 400, 300);
         Application->ProcessMessages();
         EXPECT_EQ(other->seen, (std::vector<Report>{{SIZE_RESTORED, 0x012C0190}}));
       },
       {{SIZE_RESTORED, 0x012C0190}}},
      // A posted minimized report loses its size, as the backend's has none.
      {"posted reports",
       [](SizeReportTest&, SizeCountingForm& f) {
         platform::PostInputMessage(f.Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
         platform::PostInputMessage(f.Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
         platform::PostInputMessage(f.Handle, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(640, 480));
         Glue().InputWindowSize(f.Handle, WindowState::Minimized, 0, 0);
       },
       {{SIZE_RESTORED, 0x00C8012C}, {SIZE_MINIMIZED, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend_->pixelsPerUnit = 1;
    SizeCountingForm* form = NewForm();
    c.calls(*this, *form);
    Application->ProcessMessages();
    EXPECT_EQ(form->seen, c.seen);
  }
}

}  // namespace
