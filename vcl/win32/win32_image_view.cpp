#include <cstddef>
#include <exception>
#include <new>
#include <utility>
#include <variant>
#include <vector>

#include "vcl/core/backend.h"
#include "vcl/core/image.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_accessible.h"
#include "vcl/win32/win32_image_view.h"
#include "vcl/win32/win32_native.h"

namespace vcl {
namespace {

// Posted to a picture view when its picture has changed: a message of the view's own class.
constexpr UINT update_message = WM_USER;
// Posted to a picture view to tell the failure it keeps (ScreenPicture::failure_to_tell).
constexpr UINT failure_message = WM_USER + 1;

// What a picture view gives the core to keep its copy (ScreenCopy): a device-independent
// bitmap in the bitmap's own format, whose rows are compared before they are copied, so that
// only the points that changed are repainted.
class ViewOnScreen : public ScreenCopy::View {
 public:
  ViewOnScreen(HWND window, win32::ScreenPicture& shown) : window_(window), shown_(shown) {}

  ScreenCopy::Rows make_copy(int width, int height) override {
    shown_.let_go();
    // Where the old picture showed and this one does not, the form's background is painted.
    InvalidateRect(window_, nullptr, TRUE);
    if (width <= 0 || height <= 0)
      return {};
    auto* bits = static_cast<std::uint8_t*>(shown_.make(width, height));
    if (bits == nullptr)
      return {};
    // Rows padded to 4 bytes.
    return {bits, (std::size_t(width) * 3 + 3) / 4 * 4};
  }

  void invalidate(const PointRect& points) override {
    const RECT area{points.left, points.top, points.right, points.bottom};
    InvalidateRect(window_, &area, FALSE);
  }

  // A full queue is told as memory that ran out: the core tells the failure again next time.
  void report_later(std::exception_ptr failure) override {
    if (PostMessageW(window_, failure_message, 0, 0) == FALSE)
      throw std::bad_alloc();
    shown_.failure_to_tell = std::move(failure);
  }

 private:
  HWND window_;
  win32::ScreenPicture& shown_;
};

// Brings the part of the view's screen copy that the view shows up to date with its picture,
// and has what changed on screen repainted.
void bring_up_to_date(TImage& image, backend::Native& n) {
  RECT client;
  GetClientRect(n.window, &client);
  // GDI may still be drawing from the bits; it must be done before they change.
  GdiFlush();
  ViewOnScreen view(n.window, n.shown);
  n.shown.copy.bring_up_to_date(image, int(client.right), int(client.bottom), copy_changed_bgr,
                                view);
}

// Puts the current points of the copy that lie inside `area` on `dc`.
void put_copy(const win32::ScreenPicture& shown, HDC dc, const RECT& area) {
  if (shown.dc == nullptr)
    return;
  const RECT current{0, 0, shown.copy.current_width(), shown.copy.current_height()};
  RECT put;
  if (!IntersectRect(&put, &current, &area))
    return;
  BitBlt(dc, put.left, put.top, put.right - put.left, put.bottom - put.top, shown.dc, put.left,
         put.top, SRCCOPY);
}

// How many events the core is handling, one inside another, and the views that wait for them.
int events_in_progress = 0;
std::vector<HWND> waiting_views;

void update_waiting_views() {
  std::vector<HWND> views;
  views.swap(waiting_views);
  for (HWND window : views) {
    // A view destroyed meanwhile has no native object any more.
    backend::Native* n = win32::native_of(window);
    if (n == nullptr || !std::holds_alternative<TImage*>(n->control))
      continue;
    n->shown.update_asked = false;
    events::guarded([&] { bring_up_to_date(*std::get<TImage*>(n->control), *n); });
  }
}

}  // namespace

void* win32::ScreenPicture::make(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  if (!failing_copies)
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr)
    dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ before = dc != nullptr ? SelectObject(dc, bitmap) : nullptr;
  if (before == nullptr || before == HGDI_ERROR) {
    let_go();
    return nullptr;
  }
  dc_bitmap_before = before;
  return bits;
}

// GDI deletes no object still selected into a device context.
void win32::ScreenPicture::let_go() {
  if (dc != nullptr) {
    if (dc_bitmap_before != nullptr)
      SelectObject(dc, dc_bitmap_before);
    DeleteDC(dc);
  }
  if (bitmap != nullptr)
    DeleteObject(bitmap);
  dc = nullptr;
  dc_bitmap_before = nullptr;
  bitmap = nullptr;
}

void win32::ask_for_update(backend::Native& view) {
  if (view.shown.update_asked)
    return;
  if (events_in_progress > 0) {
    waiting_views.push_back(view.window);
    view.shown.update_asked = true;
    return;
  }
  // Posted messages come before paints: the copy is brought up to date after the event that
  // changed the picture, then the loop paints what changed. Should the queue be full, the
  // whole view is painted, which brings the copy up to date first.
  view.shown.update_asked = PostMessageW(view.window, update_message, 0, 0) != FALSE;
  if (!view.shown.update_asked)
    InvalidateRect(view.window, nullptr, FALSE);
}

win32::ViewUpdatesAfterEvent::ViewUpdatesAfterEvent() {
  ++events_in_progress;
}

win32::ViewUpdatesAfterEvent::~ViewUpdatesAfterEvent() {
  --events_in_progress;
  update_waiting_views();
}

win32::ModalLoopInEvent::ModalLoopInEvent() : events_outside_(events_in_progress) {
  update_waiting_views();
  events_in_progress = 0;
}

win32::ModalLoopInEvent::~ModalLoopInEvent() {
  events_in_progress = events_outside_;
}

LRESULT CALLBACK win32::image_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  backend::Native* n = native_of(window);
  if (n == nullptr)
    return DefWindowProcW(window, message, w, l);
  TImage& image = *std::get<TImage*>(n->control);
  switch (message) {
    case update_message:
      n->shown.update_asked = false;
      events::guarded([&] { bring_up_to_date(image, *n); });
      return 0;
    case failure_message:
      events::guarded([&] {
        if (n->shown.failure_to_tell != nullptr)
          std::rethrow_exception(std::exchange(n->shown.failure_to_tell, nullptr));
      });
      return 0;
    case WM_PAINT: {
      // Before the paint begins, so that what it copies joins the area to paint, and a
      // failure's error box is not drawn while the view's paint is open.
      events::guarded([&] { bring_up_to_date(image, *n); });
      PAINTSTRUCT paint;
      if (HDC dc = BeginPaint(window, &paint); dc != nullptr)
        put_copy(n->shown, dc, paint.rcPaint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      events::guarded([&] { bring_up_to_date(image, *n); });
      RECT client;
      GetClientRect(window, &client);
      put_copy(n->shown, reinterpret_cast<HDC>(w), client);
      return 0;
    }
    case WM_GETOBJECT:
      if (static_cast<LONG>(l) == OBJID_CLIENT) {
        LRESULT answer = 0;
        events::guarded([&] {
          answer = win32::accessible_with_role(window, w, ROLE_SYSTEM_GRAPHIC, image.Name);
        });
        if (answer != 0)
          return answer;
      }
      return DefWindowProcW(window, message, w, l);
    case WM_ERASEBKGND: {
      // Where the picture does not reach, the form shows through.
      HWND parent = GetParent(window);
      backend::Native* form = native_of(parent);
      RECT client;
      GetClientRect(window, &client);
      if (form != nullptr && form->background != nullptr)
        FillRect(reinterpret_cast<HDC>(w), &client, form->background);
      return 1;
    }
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace vcl
