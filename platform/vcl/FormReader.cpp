#include "FormReader.h"

#include <map>

#include "ExtCtrls.h"

namespace {

using platform::FormClass;
using platform::formtext::Object;
using platform::formtext::Property;
using platform::formtext::Value;

std::string Where(const std::string& object, const std::string& property) {
  return "Error reading " + object + "." + property + ": ";
}

[[noreturn]] void Fail(const std::string& object, const Property& p, const std::string& why) {
  throw Exception(AnsiString(Where(object, p.name) + why));
}

[[noreturn]] void Invalid(const std::string& object, const Property& p) {
  Fail(object, p, "Invalid property value");
}

long long AsInteger(const std::string& object, const Property& p) {
  if (p.value.kind != Value::Kind::Integer) Invalid(object, p);
  return p.value.integer;
}

int AsInt(const std::string& object, const Property& p) {
  const long long v = AsInteger(object, p);
  if (v < -2147483648LL || v > 2147483647LL) Invalid(object, p);
  return static_cast<int>(v);
}

bool AsBool(const std::string& object, const Property& p) {
  if (p.value.kind == Value::Kind::Identifier) {
    if (p.value.text == "True") return true;
    if (p.value.text == "False") return false;
  }
  Invalid(object, p);
}

std::string AsString(const std::string& object, const Property& p) {
  if (p.value.kind != Value::Kind::String) Invalid(object, p);
  return p.value.text;
}

const std::map<std::string, TColor>& ColorNames() {
  static const std::map<std::string, TColor> names = {{"clBlack", clBlack},
                                                      {"clWhite", clWhite},
                                                      {"clRed", clRed},
                                                      {"clLime", clLime},
                                                      {"clBlue", clBlue},
                                                      {"clScrollBar", clScrollBar},
                                                      {"clBackground", clBackground},
                                                      {"clWindow", clWindow},
                                                      {"clWindowText", clWindowText},
                                                      {"clBtnFace", clBtnFace},
                                                      {"clBtnText", clBtnText}};
  return names;
}

TColor AsColor(const std::string& object, const Property& p) {
  if (p.value.kind == Value::Kind::Identifier) {
    auto it = ColorNames().find(p.value.text);
    if (it == ColorNames().end()) Invalid(object, p);
    return it->second;
  }
  return static_cast<TColor>(AsInteger(object, p));
}

int AsCharset(const std::string& object, const Property& p) {
  static const std::map<std::string, int> names = {
      {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"EASTEUROPE_CHARSET", 238}};
  if (p.value.kind == Value::Kind::Identifier) {
    auto it = names.find(p.value.text);
    if (it == names.end()) Invalid(object, p);
    return it->second;
  }
  return AsInt(object, p);
}

unsigned AsFontStyle(const std::string& object, const Property& p) {
  static const std::map<std::string, unsigned> names = {
      {"fsBold", 1}, {"fsItalic", 2}, {"fsUnderline", 4}, {"fsStrikeOut", 8}};
  if (p.value.kind != Value::Kind::Set) Invalid(object, p);
  unsigned style = 0;
  for (const auto& item : p.value.items) {
    auto it = names.find(item);
    if (it == names.end()) Invalid(object, p);
    style |= it->second;
  }
  return style;
}

platform::EventHandler AsHandler(const std::string& object, const Property& p, TComponent& form,
                                 const FormClass& cls) {
  if (p.value.kind != Value::Kind::Identifier) Invalid(object, p);
  const FormClass::MethodBinder* bind = cls.FindMethod(p.value.text);
  if (!bind) Fail(object, p, "Method " + p.value.text + " not found in " + cls.Name());
  return (*bind)(&form);
}

class Reader {
 public:
  Reader(TCustomForm& form, const FormClass& cls, std::vector<TCustomForm::PendingProperty>& pending)
      : form_(form), cls_(cls), pending_(pending) {}

  void ReadForm(const Object& root) {
    if (root.className != cls_.Name())
      throw Exception(AnsiString("Resource of " + cls_.Name() + " describes class " + root.className));
    form_.SetName(root.name);
    for (const Property& p : root.properties) FormProperty(root.name, p);
    for (const Object& child : root.children) Component(child);
  }

 private:
  void FormProperty(const std::string& object, const Property& p) {
    const std::string& n = p.name;
    if (n == "Left")
      form_.SetLeft(AsInt(object, p));
    else if (n == "Top")
      form_.SetTop(AsInt(object, p));
    else if (n == "Width")
      form_.SetWidth(AsInt(object, p));
    else if (n == "Height")
      form_.SetHeight(AsInt(object, p));
    else if (n == "ClientWidth")
      form_.SetClientWidth(AsInt(object, p));
    else if (n == "ClientHeight")
      form_.SetClientHeight(AsInt(object, p));
    else if (n == "Caption")
      form_.SetCaption(AsString(object, p));
    else if (n == "Color")
      form_.Color = AsColor(object, p);
    else if (n == "Font.Charset")
      form_.Font.Charset = AsCharset(object, p);
    else if (n == "Font.Color")
      form_.Font.Color = AsColor(object, p);
    else if (n == "Font.Height")
      form_.Font.Height = AsInt(object, p);
    else if (n == "Font.Name") {
      const std::string name = AsString(object, p);
      if (name.size() >= sizeof(form_.Font.Name)) Invalid(object, p);
      name.copy(form_.Font.Name, name.size());
      form_.Font.Name[name.size()] = '\0';
    } else if (n == "Font.Style")
      form_.Font.Style = AsFontStyle(object, p);
    else if (n == "KeyPreview")
      form_.KeyPreview = AsBool(object, p);
    else if (n == "OldCreateOrder")
      form_.OldCreateOrder = AsBool(object, p);
    else if (n == "PixelsPerInch")
      form_.PixelsPerInch = AsInt(object, p);
    else if (n == "TextHeight")
      form_.TextHeight = AsInt(object, p);
    else if (n == "OnKeyDown") {
      auto handler = AsHandler(object, p, form_, cls_);
      if (!std::holds_alternative<TKeyEvent>(handler)) Invalid(object, p);
      form_.OnKeyDown = std::get<TKeyEvent>(handler);
    } else if (const FormClass* declaredBy = nullptr; const auto* write = cls_.FindProperty(n, &declaredBy)) {
      pending_.push_back({n, declaredBy, write, p.value});
    } else {
      Fail(object, p, "Property " + n + " does not exist");
    }
  }

  void Component(const Object& node) {
    if (node.className != "TTimer") throw Exception(AnsiString("Class " + node.className + " not found"));
    if (form_.FindComponent(node.name))
      throw Exception(AnsiString("A component named " + node.name + " already exists"));
    auto* timer = new TTimer(&form_);
    timer->SetName(node.name);
    for (const Property& p : node.properties) TimerProperty(*timer, node.name, p);
    if (!node.children.empty())
      throw Exception(AnsiString("Error reading " + node.name + ": a TTimer owns no components"));
  }

  void TimerProperty(TTimer& timer, const std::string& object, const Property& p) {
    const std::string& n = p.name;
    if (n == "Enabled")
      timer.SetEnabled(AsBool(object, p));
    else if (n == "Interval") {
      const long long v = AsInteger(object, p);
      if (v < 0 || v > 0xFFFFFFFFLL) Invalid(object, p);
      timer.SetInterval(static_cast<unsigned>(v));
    } else if (n == "OnTimer") {
      auto handler = AsHandler(object, p, form_, cls_);
      if (!std::holds_alternative<TNotifyEvent>(handler)) Invalid(object, p);
      timer.SetOnTimer(std::get<TNotifyEvent>(handler));
    } else if (n == "Left" || n == "Top") {
      AsInt(object, p);  // the designer's position of a non-visual component
    } else {
      Fail(object, p, "Property " + n + " does not exist");
    }
  }

  TCustomForm& form_;
  const FormClass& cls_;
  std::vector<TCustomForm::PendingProperty>& pending_;
};

}  // namespace

void FormReader::Read(TCustomForm& form, const FormClass& cls) {
  Object root;
  try {
    root = platform::formtext::Parse(cls.Resource());
  } catch (const platform::formtext::ParseError& e) {
    throw Exception(AnsiString("Error reading the form resource of " + cls.Name() + ": " + e.what()));
  }
  if (!form.pending_) form.pending_ = new std::vector<TCustomForm::PendingProperty>();
  Reader(form, cls, *form.pending_).ReadForm(root);
}

// Read when the declaring class applies it; the form names itself then.
TColor platform::ColorFromResource(const std::string& property, const Value& value) {
  const platform::formtext::Property p{property, value, 0};
  try {
    return AsColor("", p);
  } catch (const Exception&) {
    throw Exception("Invalid property value");
  }
}

void TCustomForm::ApplyPublishedProperties(const platform::FormClass& cls) {
  if (!pending_) return;
  for (const PendingProperty& p : *pending_) {
    if (p.declaredBy != &cls) continue;
    try {
      (*p.write)(this, p.value);
    } catch (const Exception& e) {
      throw Exception(AnsiString(Where(GetName().str(), p.name)) + e.Message);
    }
  }
}
