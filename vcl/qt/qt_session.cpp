#include "vcl/qt/qt_session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "vcl/core/application.h"
#include "vcl/core/backend.h"
#include "vcl/qt/qt_accessibility.h"
#include "vcl/qt/qt_desktop_scale.h"
#include "vcl/qt/qt_display.h"
#include "vcl/qt/qt_native.h"
#include "vcl/qt/qt_room_to_start.h"
#include "vcl/qt/qt_text.h"
#include "vcl/qt/qt_translations.h"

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

backend::ScreenRect work_area(const backend::ScreenRect& outer) {
  qt::require_session();
  // Qt places screens in its own units, device pixels divided by each screen's ratio.
  const auto in_device_pixels = [](const QScreen& screen, const QRect& units) {
    const qreal ratio = screen.devicePixelRatio();
    return QRect(QPoint(qRound(units.x() * ratio), qRound(units.y() * ratio)),
                 QSize(qRound(units.width() * ratio), qRound(units.height() * ratio)));
  };
  const QPoint centre(outer.left + outer.width / 2, outer.top + outer.height / 2);
  const QScreen* nearest = QGuiApplication::primaryScreen();
  long long nearest_distance = -1;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect whole = in_device_pixels(*screen, screen->geometry());
    const QPoint closest(std::clamp(centre.x(), whole.left(), whole.right()),
                         std::clamp(centre.y(), whole.top(), whole.bottom()));
    const long long distance = static_cast<long long>((closest - centre).manhattanLength());
    if (nearest_distance < 0 || distance < nearest_distance) {
      nearest = screen;
      nearest_distance = distance;
    }
  }
  if (nearest == nullptr)
    return {};
  const QRect area = in_device_pixels(*nearest, nearest->availableGeometry());
  return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace

void qt::require_session() {
  if (current == nullptr)
    backend::raise_no_session();
}

int qt::pixels_per_inch(const QScreen& screen) {
  require_session();
  return static_cast<int>(std::lround(screen.logicalDotsPerInch() * screen.devicePixelRatio() *
                                      current->scale.factor(screen)));
}

namespace backend {

const Capabilities capabilities{
    .window_frame = true,
    .place_window = true,
    .work_area = work_area,
    .move_reports = true,
    .set_icon = qt::set_window_icon,
    .density_events = true,
    .colour_events = true,
};

void open_session() {
  if (current != nullptr)
    return;
  // Stored layouts are in device pixels and scaled by the core, so Qt must not scale again.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  choose_platform();
  qt::require_room_to_start();
  auto session = std::make_unique<Session>();
  session->scale = qt::DesktopScale::take_from_environment();
  session->program_path = executable_path();
  session->argv[0] = session->program_path.data();
  session->application = qt::open_display(session->argc, session->argv, Application->Title);
  // Shells find the program's icon and name through its desktop entry.
  QGuiApplication::setDesktopFileName(VCL_DESKTOP_FILE_NAME);
  qt::install_accessibility();
  qt::install_toolkit_translations(*session->application);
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
  return screen == nullptr ? 96 : qt::pixels_per_inch(*screen);
}

void run_loop() {
  qt::require_session();
  QApplication::exec();
  events::loop_ended();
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
