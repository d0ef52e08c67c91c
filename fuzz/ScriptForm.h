// The demo's form as a script drives it: its state in reach, a look at the
// transformation of every frame it draws, and the rules it must keep.
#pragma once

#include <string>

#include "OpenForm1.h"

namespace sferon::fuzz {

class ScriptForm : public OpenForm1 {
 public:
  using OpenForm1::OpenForm1;

  // Frames drawn with a non-finite model-view matrix since the last look.
  int nonFiniteFrames = 0;

 protected:
  void DrawScene() override;
};

// Spins the script itself started with a NaN speed: only that angle may
// then be NaN.
struct NaNSpeeds {
  bool phi = false, theta = false;
};

// The rules of FormScript.h that `form` breaks now, empty when none. Takes
// the look at the frames drawn (and GL's error) since the last call.
std::string BrokenRules(ScriptForm& form, const NaNSpeeds& started);

}  // namespace sferon::fuzz
