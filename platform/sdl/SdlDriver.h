// SPDX-License-Identifier: Zlib
// Which window system SDL's video runs on. The backend does some things
// differently where they differ (titles on X11, frame callbacks on Wayland,
// fixed-size surfaces offscreen); it learns which one once, as the video
// starts, so that those paths compare a value instead of SDL's driver name.
#pragma once

namespace platform {

enum class WindowSystem { NotStarted, X11, Wayland, Offscreen, Other };

// Read from SDL's current video driver when the video has started; NotStarted
// again once it has ended. The process has one SDL video, as SDL does.
void NoteVideoStarted();
void NoteVideoEnded();

// The window system SDL's video runs on: NotStarted before it starts.
WindowSystem RunningWindowSystem();
inline bool OnX11() { return RunningWindowSystem() == WindowSystem::X11; }
inline bool OnWayland() { return RunningWindowSystem() == WindowSystem::Wayland; }
inline bool OnOffscreen() { return RunningWindowSystem() == WindowSystem::Offscreen; }

// The driver shows nothing to anyone: offscreen, dummy, or none at all.
bool ShowsNothing(const char* driver);

}  // namespace platform
