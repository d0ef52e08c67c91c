// SPDX-License-Identifier: Zlib
// What a form class publishes to its form resource: its name, its resource
// text, and the methods and properties the resource may name. A class
// derived from another publishes what its parent does as well.
//
// A form class with a resource keeps its FormClass in a static Class() and
// hands it to its base's constructor, which reads the resource:
//
//   const sferon::FormClass& TForm1::Class() {
//     static const sferon::FormClass cls =
//         sferon::FormClass("TForm1", &TSferon::Class(), resourceText)
//             .Method("FormKeyDown", &TForm1::FormKeyDown);
//     return cls;
//   }
//   TForm1::TForm1(TComponent* Owner) : TSferon(Owner, Class()) {}
//
// So a TForm1 has its resource however it is made (`new TForm1(owner)` or
// Application->CreateForm), and so do classes derived from it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace sferon {

// A property's value as a form resource writes it, read with the calls
// below.
struct FormValue;

using EventHandler = std::variant<TNotifyEvent, TKeyEvent>;

// A colour as a resource writes it: a number or a colour's name.
TColor ColorFromResource(const FormValue& value);
// True or False.
bool BoolFromResource(const FormValue& value);

class FormClass {
 public:
  using MethodBinder = std::function<EventHandler(TComponent* self)>;
  using PropertyWriter = std::function<void(TComponent* self, const FormValue& value)>;

  // A class without resource text (such as TSferon's) loads nothing; its
  // methods and properties serve the resources of classes derived from it.
  FormClass(std::string name, const FormClass* parent, std::string_view resource = {})
      : name_(std::move(name)), parent_(parent), resource_(resource) {}

  template <class C>
  FormClass& Method(const char* name, void (C::*method)(TObject*)) {
    methods_.push_back({name, [method](TComponent* self) -> EventHandler {
                          return TNotifyEvent(
                              [self, method](TObject* sender) { (static_cast<C*>(self)->*method)(sender); });
                        }});
    return *this;
  }
  template <class C>
  FormClass& Method(const char* name, void (C::*method)(TObject*, WORD&, TShiftState)) {
    methods_.push_back({name, [method](TComponent* self) -> EventHandler {
                          return TKeyEvent([self, method](TObject* sender, WORD& key, TShiftState shift) {
                            (static_cast<C*>(self)->*method)(sender, key, shift);
                          });
                        }});
    return *this;
  }
  // A property that this class declares. The form's own constructor reads
  // the resource before this class's members exist, so it only keeps the
  // value; this class's constructor applies it once the members it writes
  // are set, with ApplyPublishedProperties(Class()).
  FormClass& Property(const char* name, PropertyWriter write) {
    properties_.push_back({name, std::move(write)});
    return *this;
  }

  // A colour property, written through the class's setter.
  template <class C>
  FormClass& ColorProperty(const char* name, void (C::*setter)(TColor)) {
    return Property(name, [setter](TComponent* self, const FormValue& value) {
      (static_cast<C*>(self)->*setter)(ColorFromResource(value));
    });
  }
  // A True/False property, written through the class's setter.
  template <class C>
  FormClass& BoolProperty(const char* name, void (C::*setter)(bool)) {
    return Property(name, [setter](TComponent* self, const FormValue& value) {
      (static_cast<C*>(self)->*setter)(BoolFromResource(value));
    });
  }

  const std::string& Name() const { return name_; }
  std::string_view Resource() const { return resource_; }

  // Looked up in this class and then its parents; null when none has it.
  const MethodBinder* FindMethod(std::string_view name) const;
  const PropertyWriter* FindProperty(std::string_view name, const FormClass** declaredBy) const;

 private:
  struct NamedMethod {
    std::string name;
    MethodBinder bind;
  };
  struct NamedProperty {
    std::string name;
    PropertyWriter write;
  };
  std::string name_;
  const FormClass* parent_;
  std::string_view resource_;
  std::vector<NamedMethod> methods_;
  std::vector<NamedProperty> properties_;
};

}  // namespace sferon

// The names these had in 1.1, kept so that its views build as they are.
namespace platform {
using sferon::BoolFromResource;
using sferon::ColorFromResource;
using sferon::EventHandler;
using sferon::FormClass;
}  // namespace platform
