/*
 * Resolves names from a stored form against the ClassInfo tables: classes from a fixed list,
 * properties and methods by one shared walk up the parent chain. The nearest class wins, so its
 * entry hides an ancestor's of the same name. A stored event's method name becomes a handler
 * through that same walk.
 */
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

// The entry of `list` named `name`, looked for in `info` first and then in its ancestors.
template <typename Member>
const Member* find_published(const ClassInfo* info, std::vector<Member> ClassInfo::* list,
                             std::string_view name) {
  for (const ClassInfo* c = info; c != nullptr; c = c->parent) {
    for (const Member& member : c->*list) {
      if (same_identifier(member.name, name))
        return &member;
    }
  }
  return nullptr;
}

}  // namespace

const ClassInfo* FindClass(std::string_view name) {
  // Built on the first call and kept, so each info() must return a table that outlives every later
  // lookup.
  static const ClassInfo* const classes[] = {&TControl::info(), &TImage::info(), &TButton::info(),
                                             &TMemo::info(), &TForm::info()};
  for (const ClassInfo* info : classes) {
    if (same_identifier(info->name, name))
      return info;
  }
  return nullptr;
}

const PropertyInfo* ClassInfo::find_property(std::string_view property) const {
  return find_published(this, &ClassInfo::properties, property);
}

const MethodInfo* ClassInfo::find_method(std::string_view method) const {
  return find_published(this, &ClassInfo::methods, method);
}

TNotifyEvent ReadContext::method(const std::string& name) const {
  const MethodInfo* found = root_.class_info().find_method(name);
  // Ancestors were searched too, though the message names only the root's own class.
  if (found == nullptr) {
    throw EPropertyValue(std::string(root_.class_info().name) + " has no published method " +
                         printable(name));
  }
  // Capturing this pointer rather than the context lets the handler outlive the context, but not
  // the root.
  TComponent* root = &root_;
  return TNotifyEvent([root, found](TObject* sender) { found->call(*root, sender); },
                      std::string(found->name));
}

}  // namespace vcl
