// SPDX-License-Identifier: Zlib
// The scale of the compositor's outputs, followed while the program runs.
// SDL 2.26 reads an output's scale when a window is made and when its
// surface enters or leaves an output; a scale changed later (`swaymsg
// output ... scale 2`) leaves its windows at the old one, drawn with too
// few pixels and enlarged, and SDL sends no event for it. The program binds
// the outputs itself, on an event queue of its own (SDL reads the display's
// events and sorts ours into that queue), and tells when a scale changed.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "wayland/WaylandHandles.h"

struct wl_display;
struct wl_event_queue;
struct wl_output;
struct wl_registry;

namespace platform {

class WaylandOutputScales {
 public:
  // The outputs of `window`'s connection; null for empty handles (any
  // other driver).
  static std::unique_ptr<WaylandOutputScales> For(const WaylandHandles& window);
  ~WaylandOutputScales();
  WaylandOutputScales(const WaylandOutputScales&) = delete;
  WaylandOutputScales& operator=(const WaylandOutputScales&) = delete;

  // After events are read: whether an output's scale has changed since
  // the last call (its first one, as the outputs are bound, counts for none).
  bool Changed();

 private:
  struct Output {
    wl_output* proxy = nullptr;
    int scale = 1;    // as last taken
    int pending = 1;  // as the compositor last said it
    bool known = false;
  };
  explicit WaylandOutputScales(wl_display* display);
  static void Global(void* self, wl_registry* registry, unsigned name, const char* interface,
                     unsigned version);
  static void GlobalRemove(void* self, wl_registry* registry, unsigned name);

  wl_display* display_;
  wl_event_queue* queue_ = nullptr;
  wl_display* wrapper_ = nullptr;
  wl_registry* registry_ = nullptr;
  std::map<unsigned, Output> outputs_;  // by the global's name
};

}  // namespace platform
