// SPDX-License-Identifier: Zlib
// Which window system SDL's video runs on, learnt once as the video starts.
// The backend does what differs per system through that system's row of
// calls (WindowSystem.h), chosen then, so that no path asks which one it
// runs on.
#pragma once

namespace platform {

class WindowSystem;

// The row is chosen from SDL's current video driver when the video has
// started, and let go of once it has ended. The process has one SDL video,
// as SDL does.
void NoteVideoStarted();
void NoteVideoEnded();

// The running window system's row of calls; SDL alone's before the video
// starts and after it ends.
const WindowSystem& TheWindowSystem();

// The driver shows nothing to anyone: offscreen, dummy, or none at all.
bool ShowsNothing(const char* driver);

}  // namespace platform
