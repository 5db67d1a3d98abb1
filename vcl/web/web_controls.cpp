#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "vcl/core/backend.h"
#include "vcl/core/button.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/font.h"
#include "vcl/core/form.h"
#include "vcl/core/icon.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"
#include "vcl/web/web_dom.h"
#include "vcl/web/web_native.h"
#include "vcl/web/web_scaling.h"

// The page's side (web_controls.js).
extern "C" {
void js_listen_for_clicks(int element, vcl::backend::Native* native);
void js_set_title(const char* text);
void js_set_text(int element, const char* text);
char* js_get_text(int element);
void js_set_font(int element, const char* family, double pixels, bool bold, bool italic,
                 bool underline, bool strike_out, const char* color);
void js_set_background(int element, const char* color);
void js_set_icon(const std::uint8_t* rgba, int width, int height);
}

namespace vcl {

namespace {

template <typename Kind>
backend::Handle create(Kind& control, const char* tag, const std::string& role,
                       const std::string& label) {
  // A parent needs its handle before its children get theirs, as web::native raises for a control
  // without one. A control with no parent goes under the page's body.
  const int parent = control.Parent != nullptr ? web::native(*control.Parent).element : 0;
  auto native = std::make_unique<backend::Native>();
  native->control = &control;
  native->element = web::create_element(tag, parent, role, label);
  backend::Handle handle(native.release());
  web::registered(handle.get());
  return handle;
}

}  // namespace

namespace web {

backend::Native& native(const TControl& control) {
  if (control.handle() == nullptr)
    throw Exception("control " + control.Name + " has no handle");
  return *control.handle();
}

TForm& form_of(const backend::Native& native) {
  // A control other than a form finds it one step up, through Parent. The cast to a reference
  // throws std::bad_cast if that parent is not a form.
  return std::visit(
      [](auto* control) -> TForm& {
        if constexpr (std::is_same_v<decltype(control), TForm*>)
          return *control;
        else
          return dynamic_cast<TForm&>(*control->Parent);
      },
      native.control);
}

void set_page_icon(TForm&, const TIcon& icon) {
  js_set_icon(icon.image().rgba.data(), icon.Width(), icon.Height());
}

}  // namespace web

namespace backend {

void destroy(Native* native) {
  // Leaving the list comes first, so that no later walk over the natives, such as a paint, meets a
  // deleted object.
  web::unregistered(native);
  web::remove_element(native->element);
  delete native;
}

Handle create_form(TForm& form) {
  return create(form, "div", "", "");
}
// A canvas is an image to a screen reader, named as the control is.
Handle create_image(TImage& image) {
  return create(image, "canvas", "img", image.Name);
}
Handle create_button(TButton& button) {
  Handle handle = create(button, "button", "", "");
  // The listener is given the bare address, so the native object must outlive any click that can
  // still arrive.
  js_listen_for_clicks(handle->element, handle.get());
  return handle;
}
Handle create_memo(TMemo& memo) {
  return create(memo, "textarea", "", memo.Name);
}

void set_bounds(TControl& control) {
  const Native& n = web::native(control);
  if (const auto* form = std::get_if<TForm*>(&n.control)) {
    const web::FrameMargins frame = web::frame_margins(**form);
    web::place_element(n.element, 0, 0, control.Width - 2 * frame.side,
                       control.Height - frame.top - frame.side);
    web::fit_page_to(n.element);
    return;
  }
  web::place_element(n.element, control.Left, control.Top, control.Width, control.Height);
  // A canvas of another size has lost its points.
  if (std::holds_alternative<TImage*>(n.control)) {
    web::native(control).canvas.forget();
    invalidate(control);
  }
}

void set_text(TControl& control, const std::string& text) {
  const Native& n = web::native(control);
  if (std::holds_alternative<TForm*>(n.control))
    js_set_title(web::page_text(text).c_str());
  else
    js_set_text(n.element, web::page_text(text).c_str());
}

std::string get_text(const TMemo& memo) {
  // The script's string is owned here: the result is copied from it before std::free releases it.
  const std::unique_ptr<char, decltype(&std::free)> text(js_get_text(web::native(memo).element),
                                                         &std::free);
  return text.get();
}

// The stored face first, then the browser's sans-serif face, which looks closest where the
// stored one is missing: alone, a browser falls back to a serif face.
void set_font(TControl& control, const TFont& font) {
  // The quotes keep a face name with spaces together as one family.
  const std::string family = "\"" + font.Name + "\", sans-serif";
  js_set_font(web::native(control).element, family.c_str(), std::abs(font.Height),
              (font.Style & fsBold) != 0, (font.Style & fsItalic) != 0,
              (font.Style & fsUnderline) != 0, (font.Style & fsStrikeOut) != 0,
              web::css_color(font.Color).c_str());
}

void set_color(TControl& control, TColor color) {
  js_set_background(web::native(control).element, web::css_color(color).c_str());
}

// Tab goes through the page's elements in the document's order, which a screen reader reads
// them in too: each stop is moved to just after the one before it. A tab index above 0 would
// put the form's stops ahead of everything else on the page.
void set_tab_order(TControl& control, TControl& next) {
  web::move_after(web::native(control).element, web::native(next).element);
}

void show(TForm& form) {
  const Native& window = web::native(form);
  web::set_element_visible(window.element, true);
  web::fit_page_to(window.element);
  for (Native* n : web::natives()) {
    if (n != &window && &web::form_of(*n) == &form) {
      web::set_element_visible(n->element, true);
      invalidate(*std::visit([](auto* control) -> TControl* { return control; }, n->control));
    }
  }
}

void hide(TForm& form) {
  web::set_element_visible(web::native(form).element, false);
}

}  // namespace backend
}  // namespace vcl

extern "C" EMSCRIPTEN_KEEPALIVE void vcl_web_clicked(vcl::backend::Native* native) {
  vcl::events::clicked(*std::get<vcl::TButton*>(native->control));
  // Has to follow the handler: quit_loop only sets a flag, and the loop's end is carried out here.
  vcl::web::after_event();
}
