#pragma once

#include <string_view>

namespace vcl {

class TButton;
class TForm;
class TMemo;

// What a window backend calls when the user acts on a control. A failure escaping the
// control's handler goes to the application's handler, and the backend's loop goes on.
namespace events {

void clicked(TButton& button);
void text_edited(TMemo& memo, std::string_view text);
// The user moved or sized a form's window; the bounds are its outer rectangle on the screen.
void form_moved(TForm& form, int left, int top, int width, int height);
// Returns whether the window may close; closing the main form ends the application's loop.
bool close_requested(TForm& form);

}  // namespace events
}  // namespace vcl
