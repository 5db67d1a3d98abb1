#include <string>

#include "vcl/core/backend.h"
#include "vcl/web/web_dom.h"

// The page's side (web_error_box.js).
extern "C" void js_show_error(const char* caption, const char* message);

namespace vcl::backend {

// The browser cannot wait for the user: the box stays open after this returns.
void show_error(const std::string& caption, const std::string& message) {
  js_show_error(web::page_text(caption).c_str(), web::page_text(message).c_str());
}

}  // namespace vcl::backend
