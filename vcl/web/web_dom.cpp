#include "vcl/web/web_dom.h"

#include "vcl/core/text_encodings.h"

// The page's side (web_dom.js): the table of elements.
extern "C" {
int js_create_element(const char* tag, int parent, const char* role, const char* label);
void js_remove_element(int element);
void js_place_element(int element, int left, int top, int width, int height);
void js_set_visible(int element, bool visible);
void js_move_after(int element, int next);
void js_fit_page_to(int form);
double js_device_pixel_ratio();
}

namespace {

// The CSS system colours of the roles the stored forms use; any other system colour is
// resolved by the core's classic scheme.
constexpr struct {
  int index;
  const char* css;
} css_system_colors[] = {
    {5, "Canvas"},          // clWindow
    {8, "CanvasText"},      // clWindowText
    {13, "Highlight"},      // clHighlight
    {14, "HighlightText"},  // clHighlightText
    {15, "ButtonFace"},     // clBtnFace
    {17, "GrayText"},       // clGrayText
    {18, "ButtonText"},     // clBtnText
};

}  // namespace

namespace vcl::web {

int create_element(const char* tag, int parent, const std::string& role, const std::string& label) {
  return js_create_element(tag, parent, role.c_str(), label.c_str());
}

void remove_element(int element) {
  js_remove_element(element);
}

void place_element(int element, int left, int top, int width, int height) {
  js_place_element(element, left, top, width, height);
}

void set_element_visible(int element, bool visible) {
  js_set_visible(element, visible);
}

void move_after(int element, int next) {
  js_move_after(element, next);
}

void fit_page_to(int form) {
  js_fit_page_to(form);
}

std::string page_text(std::string_view text) {
  return utf16_to_utf8(utf8_to_utf16(text));
}

double device_pixel_ratio() {
  return js_device_pixel_ratio();
}

std::string css_color(TColor color) {
  if (color < 0) {
    for (const auto& system : css_system_colors) {
      if ((color & 0xFF) == system.index)
        return system.css;
    }
    color = classic_system_color(color & 0xFF);
  }
  return "rgb(" + std::to_string(GetRValue(color)) + " " + std::to_string(GetGValue(color)) + " " +
         std::to_string(GetBValue(color)) + ")";
}

}  // namespace vcl::web
