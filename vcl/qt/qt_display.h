#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace vcl::qt {

// Makes the application object, which connects to the display. Where no display can be
// opened, Qt ends the program from inside its constructor with a message that blames the
// installation; this says plainly, after `title`, that no display could be opened and exits
// with code 1.
std::unique_ptr<QApplication> open_display(int& argc, char** argv, const std::string& title);

}  // namespace vcl::qt
