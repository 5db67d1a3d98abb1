#include <cstring>
#include <exception>

#include "vcl/core/backend.h"
#include "vcl/core/image.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_backend.h"

namespace vcl {
namespace {

void paint_picture(const TImage& image, backend::Native& n, HDC dc) {
  const TBitmap& bitmap = image.Picture.Bitmap;
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  if (width <= 0 || height <= 0)
    return;
  const std::size_t row_bytes = std::size_t(width) * 3;
  const std::size_t stride = (row_bytes + 3) / 4 * 4;
  n.padded_rows.resize(stride * std::size_t(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(&n.padded_rows[std::size_t(y) * stride], bitmap.ScanLine(y), row_bytes);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // The view's window clips what lies beyond it.
  SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height),
                    n.padded_rows.data(), &info, DIB_RGB_COLORS);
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
      // The padded rows may need memory that is not there. The paint ends before the failure
      // is shown, so that the error box is not drawn while the view's paint is open.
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
