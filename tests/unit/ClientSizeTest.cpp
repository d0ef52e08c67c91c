// SPDX-License-Identifier: Zlib
// ClientWidth and ClientHeight set are the client sizes got, under a window
// manager that adds borders: also when they are set while the window is
// minimized (it has no client area then), after a size the window system
// could not give (a client of 0, which it makes at least 1), and before the
// window is first shown, when nobody knows the borders yet.
#include <algorithm>
#include <memory>

#include "NullFixture.h"
#include "core/Runtime.h"

namespace {

// A headless window system with a window manager's borders around every
// client area, which it makes at least 1 by 1, and none while the window
// is minimized, as X11 and SDL report them. As on X11, the borders come
// when the window is first shown: until then the frame is all client, and
// then it grows around the client sizes the form gave.
class BorderedBackend : public platform::NullBackend {
 public:
  static constexpr int kSides = 2 * 4;          // 4 on the left and right
  static constexpr int kTopAndBottom = 24 + 4;  // a title bar and the bottom edge

  void ShowNativeWindow(HWND id, bool visible) override {
    NullBackend::ShowNativeWindow(id, visible);
    Window& w = windows[id];
    if (!visible || framed) return;
    framed = true;
    if (w.geometry->Native().ClientWidthGiven()) w.frame.width += kSides;
    if (w.geometry->Native().ClientHeightGiven()) w.frame.height += kTopAndBottom;
  }
  platform::Size NativeClientSize(HWND id) override {
    ++clientReads;
    if (minimized) return {0, 0};
    const platform::Rect frame = FrameOf(id);
    if (!framed) return {frame.width, frame.height};
    return {std::max(1, frame.width - kSides), std::max(1, frame.height - kTopAndBottom)};
  }
  platform::Rect NativeFrame(HWND id) override {
    ++frameReads;
    return FrameOf(id);
  }
  platform::Rect FrameOf(HWND id) {
    platform::Rect frame = NullBackend::NativeFrame(id);
    if (!framed) return frame;
    frame.width = std::max(frame.width, kSides + 1);
    frame.height = std::max(frame.height, kTopAndBottom + 1);
    return frame;
  }
  bool minimized = false;
  bool framed = false;  // shown once: the manager's borders are on
  // How often the window was read: each read may be a round trip to the
  // window system.
  int frameReads = 0;
  int clientReads = 0;
};

class ClientSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<BorderedBackend>();
    backend_ = backend.get();
    platform::StartApplication(std::move(backend), "sferon-tests");
    form_ = new TForm(Application);
    form_->Show();
  }
  void TearDown() override { platform::StopApplication(); }

  // As the window system reports it: minimized, or restored with the
  // client area it has then.
  void Minimize() {
    backend_->minimized = true;
    platform::Runtime().Glue().InputWindowSize(form_->Handle, platform::WindowState::Minimized, 0, 0);
    Application->ProcessMessages();
  }
  void Restore() {
    backend_->minimized = false;
    const platform::Size client = backend_->NativeClientSize(form_->Handle);
    platform::Runtime().Glue().InputWindowSize(form_->Handle, platform::WindowState::Restored, client.width,
                                               client.height);
    Application->ProcessMessages();
  }
  void SetClient(int width, int height) {
    form_->ClientWidth = width;
    form_->ClientHeight = height;
    Application->ProcessMessages();
  }
  void ExpectClient(int width, int height) {
    EXPECT_EQ(form_->ClientWidth, width);
    EXPECT_EQ(form_->ClientHeight, height);
    EXPECT_EQ(form_->Width, width + BorderedBackend::kSides);
    EXPECT_EQ(form_->Height, height + BorderedBackend::kTopAndBottom);
    const platform::Size native = backend_->NativeClientSize(form_->Handle);
    EXPECT_EQ(native.width, width) << "the window's own client area";
    EXPECT_EQ(native.height, height) << "the window's own client area";
  }

  BorderedBackend* backend_ = nullptr;
  TForm* form_ = nullptr;
};

TEST_F(ClientSizeTest, SetWhileShownTheFrameTakesTheBorders) {
  SetClient(400, 300);
  ExpectClient(400, 300);
}

TEST_F(ClientSizeTest, SetWhileMinimizedTheyAreTheSizesAfterTheRestore) {
  SetClient(400, 300);
  Minimize();
  ASSERT_EQ(form_->ClientWidth, 0) << "a minimized window has no client area";
  SetClient(500, 350);
  Restore();
  ExpectClient(500, 350);

  // And again, now that the form has been minimized once.
  Minimize();
  SetClient(320, 200);
  Restore();
  ExpectClient(320, 200);
}

// The window is read once for a set, not again for the size report the set
// makes: the frame once, the client once and once more for its pixels.
TEST_F(ClientSizeTest, ASetReadsTheWindowOnce) {
  backend_->frameReads = backend_->clientReads = 0;
  form_->ClientWidth = 400;
  EXPECT_EQ(backend_->frameReads, 1);
  EXPECT_LE(backend_->clientReads, 2);
  EXPECT_EQ(form_->ClientWidth, 400);
  EXPECT_EQ(form_->Width, 400 + BorderedBackend::kSides);
}

TEST_F(ClientSizeTest, AClientOfZeroIsNoBorder) {
  SetClient(0, 0);  // the window system makes it 1 by 1
  SetClient(50, 40);
  ExpectClient(50, 40);
}

}  // namespace

// Set before the first show (by a resource, or by code before or after the
// window is made), a client size is the client got, and the frame is what
// holds it; a frame size set after it wins.
TEST(ClientSizeBeforeTheFirstShowTest, TheFrameIsFittedAroundTheClientGiven) {
  const struct {
    const char* name;
    bool windowMadeFirst;
    int frameWidthAfter;  // Width set after the client sizes; 0: none
    int expectedClientWidth, expectedWidth;
  } cases[] = {
      {"before the window exists", false, 0, 400, 400 + BorderedBackend::kSides},
      {"after the window exists", true, 0, 400, 400 + BorderedBackend::kSides},
      {"then a frame width", false, 500, 500 - BorderedBackend::kSides, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto owned = std::make_unique<BorderedBackend>();
    BorderedBackend* backend = owned.get();
    platform::StartApplication(std::move(owned), "sferon-tests");
    auto* form = new TForm(Application);
    if (c.windowMadeFirst) form->GetHandle();
    form->ClientWidth = 400;
    form->ClientHeight = 300;
    if (c.frameWidthAfter) form->Width = c.frameWidthAfter;
    form->Show();
    Application->ProcessMessages();
    EXPECT_EQ(form->ClientWidth, c.expectedClientWidth);
    EXPECT_EQ(form->ClientHeight, 300);
    EXPECT_EQ(form->Width, c.expectedWidth);
    EXPECT_EQ(form->Height, 300 + BorderedBackend::kTopAndBottom);
    const platform::Size native = backend->NativeClientSize(form->Handle);
    EXPECT_EQ(native.width, c.expectedClientWidth) << "the window's own client area";
    EXPECT_EQ(native.height, 300) << "the window's own client area";
    platform::StopApplication();
  }
}
