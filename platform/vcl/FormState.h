// SPDX-License-Identifier: Zlib
// What a form keeps behind its properties (TCustomForm::State): its window
// (vcl/FormWindow.h) and the values of its resource that wait for the
// derived class declaring them. Reached by the class library's own files
// only, through Of().
#pragma once

#include <vector>

#include "vcl/FormReader.h"
#include "vcl/FormWindow.h"
#include "vcl/Forms.h"

struct TCustomForm::State {
  explicit State(TCustomForm& form) : window(form) {}

  static State& Of(const TCustomForm& form) { return *form.state_; }

  platform::FormWindow window;
  std::vector<platform::PendingProperty> pending;
};
