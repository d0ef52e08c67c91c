// SPDX-License-Identifier: Zlib
#include "wayland/WaylandOutputs.h"

#include <wayland-client.h>

#include <cstring>

namespace platform {
namespace {

void Geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
              int32_t) {}
void Mode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}

}  // namespace

std::unique_ptr<WaylandOutputScales> WaylandOutputScales::For(const WaylandHandles& window) {
  if (!window) return nullptr;
  std::unique_ptr<WaylandOutputScales> scales(new WaylandOutputScales(window.display));
  if (!scales->registry_) return nullptr;
  return scales;
}

WaylandOutputScales::WaylandOutputScales(wl_display* display) : display_(display) {
  queue_ = wl_display_create_queue(display);
  if (!queue_) return;
  wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (!wrapper_) return;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
  registry_ = wl_display_get_registry(wrapper_);
  if (!registry_) return;
  static const wl_registry_listener listener = {Global, GlobalRemove};
  wl_registry_add_listener(registry_, &listener, this);
  // The globals, then each output's first account of itself.
  wl_display_roundtrip_queue(display, queue_);
  wl_display_roundtrip_queue(display, queue_);
  for (auto& [name, output] : outputs_) output.scale = output.pending, output.known = true;
}

WaylandOutputScales::~WaylandOutputScales() {
  for (auto& [name, output] : outputs_)
    if (output.proxy) wl_output_destroy(output.proxy);
  if (registry_) wl_registry_destroy(registry_);
  if (wrapper_) wl_proxy_wrapper_destroy(wrapper_);
  if (queue_) wl_event_queue_destroy(queue_);
}

void WaylandOutputScales::Global(void* self, wl_registry* registry, unsigned name, const char* interface,
                                 unsigned version) {
  if (std::strcmp(interface, "wl_output") != 0 || version < 2) return;
  auto* scales = static_cast<WaylandOutputScales*>(self);
  Output& output = scales->outputs_[name];
  output.proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
  if (!output.proxy) return;
  static const wl_output_listener listener = {
      Geometry,
      Mode,
      [](void*, wl_output*) {},  // done: Changed reads the scale as said last
      [](void* data, wl_output*, int32_t factor) { static_cast<Output*>(data)->pending = factor; },
      // name and description: not sent to version 2.
      [](void*, wl_output*, const char*) {},
      [](void*, wl_output*, const char*) {},
  };
  wl_output_add_listener(output.proxy, &listener, &output);
}

void WaylandOutputScales::GlobalRemove(void* self, wl_registry*, unsigned name) {
  auto* scales = static_cast<WaylandOutputScales*>(self);
  auto it = scales->outputs_.find(name);
  if (it == scales->outputs_.end()) return;
  if (it->second.proxy) wl_output_destroy(it->second.proxy);
  scales->outputs_.erase(it);
}

bool WaylandOutputScales::Changed() {
  wl_display_dispatch_queue_pending(display_, queue_);
  bool changed = false;
  for (auto& [name, output] : outputs_) {
    // An output added since counts for none: a window that goes onto it
    // is told by SDL, which reads that output's scale on the entry.
    if (output.known && output.pending != output.scale) changed = true;
    output.scale = output.pending;
    output.known = true;
  }
  return changed;
}

}  // namespace platform
