// SPDX-License-Identifier: Zlib
// Reads a form resource in the designer's text notation into a form.
// Every property, class and handler the resource names must exist: an
// unknown one raises an Exception that says which.
#pragma once

#include <vector>

#include "vcl/FormClass.h"
#include "vcl/FormText.h"
#include "vcl/Forms.h"

namespace platform {

// A resource's value of a property that a derived class declares, kept
// until that class's constructor applies it.
struct PendingProperty {
  std::string name;
  const sferon::FormClass* declaredBy;
  const sferon::FormClass::PropertyWriter* write;
  formtext::Value value;
};

}  // namespace platform

class FormReader {
 public:
  // The values of properties that a derived class declares go to `pending`,
  // for ApplyPublishedProperties.
  static void Read(TCustomForm& form, const sferon::FormClass& cls,
                   std::vector<platform::PendingProperty>& pending);
};
