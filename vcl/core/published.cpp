#include "published.h"

#include <vector>

#include "button.h"
#include "form.h"
#include "identifier.h"
#include "image.h"
#include "memo.h"
#include "printable.h"

namespace vcl {
namespace {

std::vector<const ClassInfo*>& registered_classes() {
  static std::vector<const ClassInfo*> classes = {&TControl::info(), &TImage::info(),
                                                  &TButton::info(), &TMemo::info(), &TForm::info()};
  return classes;
}

}  // namespace

void RegisterClass(const ClassInfo& info) {
  if (FindClass(info.name) == nullptr)
    registered_classes().push_back(&info);
}

const ClassInfo* FindClass(std::string_view name) {
  for (const ClassInfo* info : registered_classes()) {
    if (same_identifier(info->name, name))
      return info;
  }
  return nullptr;
}

const PropertyInfo* ClassInfo::find_property(std::string_view property) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent) {
    for (const PropertyInfo& p : c->properties) {
      if (same_identifier(p.name, property))
        return &p;
    }
  }
  return nullptr;
}

const MethodInfo* ClassInfo::find_method(std::string_view method) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent) {
    for (const MethodInfo& m : c->methods) {
      if (same_identifier(m.name, method))
        return &m;
    }
  }
  return nullptr;
}

TNotifyEvent ReadContext::method(const std::string& name) const {
  const MethodInfo* found = root_.class_info().find_method(name);
  if (found == nullptr) {
    throw EPropertyValue(std::string(root_.class_info().name) + " has no published method " +
                         printable(name));
  }
  TComponent* root = &root_;
  return TNotifyEvent([root, found](TObject* sender) { found->call(*root, sender); },
                      std::string(found->name));
}

}  // namespace vcl
