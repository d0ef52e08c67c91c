// SPDX-License-Identifier: Zlib
#include "vcl/FormReader.h"

#include <algorithm>
#include <iterator>

#include "vcl/ExtCtrls.h"
#include "vcl/FormState.h"
#include "vcl/FormValues.h"

namespace {

using platform::formtext::Object;
using platform::formtext::Property;
using platform::formtext::Value;
using sferon::FormClass;
using namespace platform::formvalue;

// Where a property is read: the object it belongs to, for the messages, and
// the form whose class names the handlers.
struct Context {
  const std::string& object;
  TCustomForm& form;
  const FormClass& cls;
};

std::string Where(const std::string& object, const std::string& property) {
  return "Error reading " + object + "." + property + ": ";
}

[[noreturn]] void Fail(const Context& at, const Property& p, const std::string& why) {
  throw Exception(AnsiString(Where(at.object, p.name) + why));
}

[[noreturn]] void Invalid(const Context& at, const Property& p) { Fail(at, p, "Invalid property value"); }

// The value as `Convert` reads it, or an error that names the property.
template <auto Convert>
auto Valid(const Context& at, const Property& p) {
  auto v = Convert(p.value);
  if (!v) Invalid(at, p);
  return *v;
}

// The form's method that the value names, bound to the form; it must take
// the arguments of an `Event`.
template <class Event>
Event Handler(const Context& at, const Property& p) {
  if (p.value.kind != Value::Kind::Identifier) Invalid(at, p);
  const FormClass::MethodBinder* bind = at.cls.FindMethod(p.value.text);
  if (!bind) Fail(at, p, "Method " + p.value.text + " not found in " + at.cls.Name());
  const sferon::EventHandler handler = (*bind)(&at.form);
  if (!std::holds_alternative<Event>(handler)) Invalid(at, p);
  return std::get<Event>(handler);
}

// How a property reaches an object of class C, and the ways used below:
// through a setter, into a field, into a field of the form's font, or read
// only to be checked.
template <class C>
using Writer = void (*)(C& target, const Context& at, const Property& p);

template <auto Setter, auto Read, class C>
void Call(C& target, const Context& at, const Property& p) {
  (target.*Setter)(Read(at, p));
}

template <auto Field, auto Read, class C>
void Store(C& target, const Context& at, const Property& p) {
  target.*Field = Read(at, p);
}

template <auto Field, auto Read>
void StoreFont(TCustomForm& form, const Context& at, const Property& p) {
  form.Font.*Field = Read(at, p);
}

template <auto Read, class C>
void Check(C&, const Context& at, const Property& p) {
  Read(at, p);
}

void StoreFontName(TCustomForm& form, const Context& at, const Property& p) {
  const std::string name = Valid<FontNameOf>(at, p);
  name.copy(form.Font.Name, name.size());
  form.Font.Name[name.size()] = '\0';
}

template <class C>
struct NamedWriter {
  const char* name;
  Writer<C> write;
};

template <class C, std::size_t N>
Writer<C> Find(const NamedWriter<C> (&table)[N], const std::string& name) {
  const auto it =
      std::find_if(std::begin(table), std::end(table), [&](const auto& w) { return name == w.name; });
  return it == std::end(table) ? nullptr : it->write;
}

using F = TCustomForm;
const NamedWriter<F> kFormProperties[] = {
    {"Left", Call<&F::SetLeft, Valid<IntOf>>},
    {"Top", Call<&F::SetTop, Valid<IntOf>>},
    {"Width", Call<&F::SetWidth, Valid<IntOf>>},
    {"Height", Call<&F::SetHeight, Valid<IntOf>>},
    {"ClientWidth", Call<&F::SetClientWidth, Valid<IntOf>>},
    {"ClientHeight", Call<&F::SetClientHeight, Valid<IntOf>>},
    {"Caption", Call<&F::SetCaption, Valid<StringOf>>},
    {"Color", Store<&F::Color, Valid<ColorOf>>},
    {"Font.Charset", StoreFont<&TFont::Charset, Valid<CharsetOf>>},
    {"Font.Color", StoreFont<&TFont::Color, Valid<ColorOf>>},
    {"Font.Height", StoreFont<&TFont::Height, Valid<IntOf>>},
    {"Font.Name", StoreFontName},
    {"Font.Style", StoreFont<&TFont::Style, Valid<FontStyleOf>>},
    {"KeyPreview", Store<&F::KeyPreview, Valid<BoolOf>>},
    {"OldCreateOrder", Store<&F::OldCreateOrder, Valid<BoolOf>>},
    {"PixelsPerInch", Store<&F::PixelsPerInch, Valid<IntOf>>},
    {"TextHeight", Store<&F::TextHeight, Valid<IntOf>>},
    {"OnKeyDown", Store<&F::OnKeyDown, Handler<TKeyEvent>>},
};

const NamedWriter<TTimer> kTimerProperties[] = {
    {"Enabled", Call<&TTimer::SetEnabled, Valid<BoolOf>>},
    {"Interval", Call<&TTimer::SetInterval, Valid<IntervalOf>>},
    {"OnTimer", Call<&TTimer::SetOnTimer, Handler<TNotifyEvent>>},
    // The designer's place of a non-visual component: a number, not kept.
    {"Left", Check<Valid<IntOf>>},
    {"Top", Check<Valid<IntOf>>},
};

class Reader {
 public:
  Reader(TCustomForm& form, const FormClass& cls, std::vector<platform::PendingProperty>& pending)
      : form_(form), cls_(cls), pending_(pending) {}

  void ReadForm(const Object& root) {
    if (root.className != cls_.Name())
      throw Exception(AnsiString("Resource of " + cls_.Name() + " describes class " + root.className));
    form_.SetName(root.name);
    const Context at{root.name, form_, cls_};
    for (const Property& p : root.properties) FormProperty(at, p);
    for (const Object& child : root.children) Component(child);
  }

 private:
  // A property of the form itself, or one that a class of the form's
  // declares: that class's constructor applies it.
  void FormProperty(const Context& at, const Property& p) {
    const FormClass* declaredBy = nullptr;
    if (const Writer<TCustomForm> write = Find(kFormProperties, p.name))
      write(form_, at, p);
    else if (const FormClass::PropertyWriter* declared = cls_.FindProperty(p.name, &declaredBy))
      pending_.push_back({p.name, declaredBy, declared, p.value});
    else
      Fail(at, p, "Property " + p.name + " does not exist");
  }

  void Component(const Object& node) {
    if (node.className != "TTimer") throw Exception(AnsiString("Class " + node.className + " not found"));
    if (form_.FindComponent(node.name))
      throw Exception(AnsiString("A component named " + node.name + " already exists"));
    auto* timer = new TTimer(&form_);
    timer->SetName(node.name);
    const Context at{node.name, form_, cls_};
    for (const Property& p : node.properties) {
      const Writer<TTimer> write = Find(kTimerProperties, p.name);
      if (!write) Fail(at, p, "Property " + p.name + " does not exist");
      write(*timer, at, p);
    }
    if (!node.children.empty())
      throw Exception(AnsiString("Error reading " + node.name + ": a TTimer owns no components"));
  }

  TCustomForm& form_;
  const FormClass& cls_;
  std::vector<platform::PendingProperty>& pending_;
};

}  // namespace

void FormReader::Read(TCustomForm& form, const FormClass& cls,
                      std::vector<platform::PendingProperty>& pending) {
  Object root;
  try {
    root = platform::formtext::Parse(cls.Resource());
  } catch (const platform::formtext::ParseError& e) {
    throw Exception(AnsiString("Error reading the form resource of " + cls.Name() + ": " + e.what()));
  }
  Reader(form, cls, pending).ReadForm(root);
}

void TCustomForm::ApplyPublishedProperties(const sferon::FormClass& cls) {
  for (const platform::PendingProperty& p : State::Of(*this).pending) {
    if (p.declaredBy != &cls) continue;
    try {
      (*p.write)(this, p.value);
    } catch (const Exception& e) {
      throw Exception(AnsiString(Where(GetName().str(), p.name)) + e.Message);
    }
  }
}
