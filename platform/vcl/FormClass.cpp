// SPDX-License-Identifier: Zlib
#include "vcl/FormClass.h"

#include "vcl/FormValues.h"

namespace sferon {

// Read when the declaring class applies it, which names the property then.
TColor ColorFromResource(const FormValue& value) {
  const auto color = platform::formvalue::ColorOf(value);
  if (!color) throw Exception("Invalid property value");
  return *color;
}

bool BoolFromResource(const FormValue& value) {
  const auto b = platform::formvalue::BoolOf(value);
  if (!b) throw Exception("Invalid property value");
  return *b;
}

const FormClass::MethodBinder* FormClass::FindMethod(std::string_view name) const {
  for (const FormClass* c = this; c; c = c->parent_)
    for (const auto& m : c->methods_)
      if (m.name == name) return &m.bind;
  return nullptr;
}

const FormClass::PropertyWriter* FormClass::FindProperty(std::string_view name,
                                                         const FormClass** declaredBy) const {
  for (const FormClass* c = this; c; c = c->parent_)
    for (const auto& p : c->properties_)
      if (p.name == name) {
        if (declaredBy) *declaredBy = c;
        return &p.write;
      }
  return nullptr;
}

}  // namespace sferon
