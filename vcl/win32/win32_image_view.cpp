#include <cstring>
#include <exception>

#include "vcl/core/backend.h"
#include "vcl/core/image.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_accessible.h"
#include "vcl/win32/win32_image_view.h"
#include "vcl/win32/win32_native.h"

namespace vcl {
namespace {

// Brings the part of the view's screen copy that the view shows up to date with its picture.
bool update_shown(TImage& image, HWND view, win32::ScreenPicture& shown) {
  TBitmap& bitmap = image.Picture.Bitmap;
  RECT client;
  GetClientRect(view, &client);
  const ScreenCopy::Update update =
      shown.copy.before_paint(bitmap, int(client.right), int(client.bottom));
  if (update.remake || shown.bitmap == nullptr) {
    if (shown.bitmap != nullptr)
      DeleteObject(shown.bitmap);
    shown.bitmap = nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biHeight = -bitmap.Height();  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    shown.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (shown.bitmap == nullptr) {
      shown.copy.forget();
      return false;
    }
    shown.bits = static_cast<std::uint8_t*>(bits);
  }
  if (update.rows.empty())
    return true;
  // GDI may still be drawing from the bits; it must be done before they change.
  GdiFlush();
  const std::size_t row_bytes = std::size_t(update.width) * 3;
  const std::size_t stride = (std::size_t(bitmap.Width()) * 3 + 3) / 4 * 4;
  for (int y = update.rows.top; y < update.rows.bottom; ++y)
    std::memcpy(shown.bits + std::size_t(y) * stride, bitmap.ScanLine(y), row_bytes);
  return true;
}

void paint_picture(TImage& image, backend::Native& n, HDC dc) {
  const TBitmap& bitmap = image.Picture.Bitmap;
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0 || !update_shown(image, n.window, n.shown))
    return;
  // Only the points that are current; the view's window clips what lies beyond it.
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ before = SelectObject(memory, n.shown.bitmap);
  BitBlt(dc, 0, 0, n.shown.copy.current_width(), n.shown.copy.current_height(), memory, 0, 0,
         SRCCOPY);
  SelectObject(memory, before);
  DeleteDC(memory);
}

}  // namespace

LRESULT CALLBACK win32::image_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  backend::Native* n = native_of(window);
  if (n == nullptr)
    return DefWindowProcW(window, message, w, l);
  TImage& image = *std::get<TImage*>(n->control);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // Should the paint fail, it still ends before the failure is shown, so that the error box
      // is not drawn while the view's paint is open.
      std::exception_ptr failure;
      try {
        paint_picture(image, *n, dc);
      } catch (...) {
        failure = std::current_exception();
      }
      EndPaint(window, &paint);
      image.repainted();
      if (failure)
        events::guarded([&] { std::rethrow_exception(failure); });
      return 0;
    }
    case WM_PRINTCLIENT:
      events::guarded([&] { paint_picture(image, *n, reinterpret_cast<HDC>(w)); });
      return 0;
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
