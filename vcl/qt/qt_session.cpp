#include "vcl/qt/qt_session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "vcl/core/backend.h"
#include "vcl/core/exceptions.h"
#include "vcl/qt/qt_accessibility.h"
#include "vcl/qt/qt_desktop_scale.h"
#include "vcl/qt/qt_display.h"
#include "vcl/qt/qt_text.h"

namespace vcl {

namespace {

// The connection to the window system, with all of the backend's state.
struct Session {
  // QApplication keeps references to its argument count and vector for its whole life.
  std::string program_path;
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
  qt::DesktopScale scale;
  std::unique_ptr<QApplication> application;
};

std::unique_ptr<Session> current;

std::string executable_path() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("program") : path.string();
}

// Under a Wayland session, the wayland platform where its plugin is installed, else X11
// through the compositor's X server: Qt tries the names in turn. The user's choice stands.
void choose_platform() {
  const bool wayland_session = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                               qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
  if (wayland_session && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

}  // namespace

void qt::require_session() {
  if (current == nullptr)
    throw Exception("no window system session: Application->Initialize opens one");
}

namespace backend {

void open_session() {
  if (current != nullptr)
    return;
  // Stored layouts are in device pixels and scaled by the core, so Qt must not scale again.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  choose_platform();
  auto session = std::make_unique<Session>();
  session->scale = qt::DesktopScale::take_from_environment();
  session->program_path = executable_path();
  session->argv[0] = session->program_path.data();
  session->application = qt::open_display(session->argc, session->argv);
  // Shells find the program's icon and name through its desktop entry.
  QGuiApplication::setDesktopFileName(VCL_DESKTOP_FILE_NAME);
  qt::install_accessibility();
  // The application object ends the loop when its main form closes, not Qt.
  QApplication::setQuitOnLastWindowClosed(false);
  current = std::move(session);
}

void close_session() noexcept {
  current.reset();
}

std::string program_name() {
  return QFileInfo(QString::fromStdString(executable_path())).completeBaseName().toStdString();
}

int screen_pixels_per_inch() {
  qt::require_session();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio() *
                                      current->scale.factor(*screen)));
}

void run_loop() {
  qt::require_session();
  QApplication::exec();
}

void quit_loop() {
  qt::require_session();
  QCoreApplication::quit();
}

void show_error(const std::string& caption, const std::string& message) {
  qt::require_session();
  QMessageBox box(QMessageBox::Critical, qt::text(caption), qt::text(message), QMessageBox::Ok,
                  QApplication::activeWindow());
  // As in the platform's own message boxes, Ctrl+C copies the caption and the message, for
  // the user to pass on.
  QAction copy(&box);
  copy.setShortcut(QKeySequence::Copy);
  QObject::connect(&copy, &QAction::triggered, [&box] {
    events::guarded([&] {
      QGuiApplication::clipboard()->setText(box.windowTitle() + "\n\n" + box.text() + "\n");
    });
  });
  box.addAction(&copy);
  box.exec();
}

}  // namespace backend
}  // namespace vcl
