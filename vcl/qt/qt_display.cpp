#include "vcl/qt/qt_display.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vcl::qt {
namespace {

// What Qt says while it connects. It is held back until the connection is made, because
// when none can be made its lines only lead a user astray ("could not load the platform
// plugin even though it was found").
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
// A message handler is a plain function, so what it keeps is here; only while Qt connects.
std::vector<HeldMessage> held;
QtMessageHandler passed_on = nullptr;
std::string program_title;

std::string described(const char* variable) {
  const QByteArray value = qgetenv(variable);
  return value.isEmpty() ? std::string(variable) + " is not set"
                         : std::string(variable) + " is " + value.toStdString();
}

void while_connecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held.push_back({type, context.category ? context.category : "", text});
    return;
  }
  // Qt aborts once this returns; nothing of Qt's may run any more, exit handlers included.
  const std::string why = program_title + ": cannot open a display (" + described("DISPLAY") +
                          ", " + described("WAYLAND_DISPLAY") +
                          "): the window needs an X server or a Wayland compositor to show on\n";
  std::fputs(why.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> open_display(int& argc, char** argv, const std::string& title) {
  program_title = title;
  passed_on = qInstallMessageHandler(while_connecting);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(passed_on);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  held.clear();
  return application;
}

}  // namespace vcl::qt
