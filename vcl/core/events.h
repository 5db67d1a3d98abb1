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
// Returns whether the window may close; closing the main form ends the application's loop.
bool close_requested(TForm& form);

}  // namespace events
}  // namespace vcl
