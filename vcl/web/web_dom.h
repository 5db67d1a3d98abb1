#pragma once

#include <string>
#include <string_view>

#include "vcl/core/colors.h"

// The page's elements as the backend reaches them. Each is a number in a table on the script's
// side; lengths are given in device pixels and set on the element in CSS pixels, so that one
// device pixel of the layout is one of the screen.
namespace vcl::web {

// A new element of `tag`, hidden, under `parent` (0: the page's body), with the accessible
// role and name given where not empty.
int create_element(const char* tag, int parent, const std::string& role, const std::string& label);
void remove_element(int element);
void place_element(int element, int left, int top, int width, int height);
void set_element_visible(int element, bool visible);
// Moves `next` to just after `element`, its sibling, in the document's order.
void move_after(int element, int next);
// Makes a phone lay the page out as wide as `form`, while it is shown, and show all of it
// across the screen at first: the form keeps its own layout, which the user may zoom into.
void fit_page_to(int form);
// The colour as CSS gives it: a system colour as the browser's own colour of that role, so
// that it follows the user's scheme.
std::string css_color(TColor color);

// `text` as the page is to show it: UTF-8 as the core's decoder reads it, each byte that
// starts no character made a U+FFFD, as on every backend. The page's own decoder
// (UTF8ToString) reads such bytes in a way of its own.
std::string page_text(std::string_view text);

// The device pixels of one CSS pixel.
double device_pixel_ratio();

}  // namespace vcl::web
