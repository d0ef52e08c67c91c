// SPDX-License-Identifier: Zlib
// Reads a form resource in the designer's text notation into a form.
// Every property, class and handler the resource names must exist: an
// unknown one raises an Exception that says which.
#pragma once

#include "vcl/FormClass.h"
#include "vcl/FormText.h"
#include "vcl/Forms.h"

struct TCustomForm::PendingProperty {
  std::string name;
  const sferon::FormClass* declaredBy;
  const sferon::FormClass::PropertyWriter* write;
  platform::formtext::Value value;
};

class FormReader {
 public:
  static void Read(TCustomForm& form, const sferon::FormClass& cls);
};
