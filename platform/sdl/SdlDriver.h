// SPDX-License-Identifier: Zlib
// Which window system SDL's video runs on, learnt once as the video starts.
// The backend does what differs per system through that system's row of
// calls (WindowSystem.h), chosen then, so that no shared path asks which
// one it runs on.
#pragma once

namespace platform {

class WindowSystem;

enum class WindowSystemKind { NotStarted, X11, Wayland, Offscreen, Other };

// Read from SDL's current video driver when the video has started; NotStarted
// again once it has ended. The process has one SDL video, as SDL does.
void NoteVideoStarted();
void NoteVideoEnded();

// The window system SDL's video runs on: NotStarted before it starts.
WindowSystemKind RunningWindowSystem();
// Its row of calls; SDL alone's before the video starts and after it ends.
const WindowSystem& TheWindowSystem();
// For the box's window, which is made outside the backend's windows.
inline bool OnX11() { return RunningWindowSystem() == WindowSystemKind::X11; }
inline bool OnWayland() { return RunningWindowSystem() == WindowSystemKind::Wayland; }

// The driver shows nothing to anyone: offscreen, dummy, or none at all.
bool ShowsNothing(const char* driver);

}  // namespace platform
