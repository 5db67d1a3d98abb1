#include <algorithm>
#include <cstddef>
#include <cstring>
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

// The bytes from the first at which two rows differ up to the last one, or none.
struct ByteSpan {
  std::size_t first = 0;
  std::size_t last = 0;
  bool empty() const { return first >= last; }
};

// Most of a changed row is alike at both ends, so the ends are compared a word at a time.
ByteSpan differing_bytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  const auto word = [](const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  constexpr std::size_t word_size = sizeof(std::uint64_t);
  std::size_t first = 0;
  while (first + word_size <= size && word(a + first) == word(b + first))
    first += word_size;
  while (first < size && a[first] == b[first])
    ++first;
  if (first == size)
    return {};
  std::size_t last = size;
  while (last - first >= word_size && word(a + last - word_size) == word(b + last - word_size))
    last -= word_size;
  while (a[last - 1] == b[last - 1])
    --last;
  return {first, last};
}

// Copies the points of the update's rows that differ from the copy's, and returns the
// rectangle around them.
RECT copy_differing_points(const TBitmap& bitmap, win32::ScreenPicture& shown,
                           const ScreenCopy::Update& update) {
  RECT changed{update.width, update.rows.bottom, 0, 0};
  const std::size_t row_bytes = std::size_t(update.width) * 3;
  const std::size_t stride = (std::size_t(bitmap.Width()) * 3 + 3) / 4 * 4;
  for (int y = update.rows.top; y < update.rows.bottom; ++y) {
    const std::uint8_t* from = bitmap.ScanLine(y);
    std::uint8_t* to = shown.bits + std::size_t(y) * stride;
    const ByteSpan span = differing_bytes(from, to, row_bytes);
    if (span.empty())
      continue;
    std::memcpy(to + span.first, from + span.first, span.last - span.first);
    changed.left = std::min(changed.left, LONG(span.first / 3));
    changed.right = std::max(changed.right, LONG((span.last + 2) / 3));
    changed.top = std::min(changed.top, LONG(y));
    changed.bottom = y + 1;
  }
  return changed;
}

// Brings the part of the view's screen copy that the view shows up to date with its picture,
// and has what changed on screen repainted.
void copy_changes(TImage& image, HWND view, win32::ScreenPicture& shown) {
  TBitmap& bitmap = image.Picture.Bitmap;
  RECT client;
  GetClientRect(view, &client);
  const int current_width = shown.copy.current_width();
  const int current_height = shown.copy.current_height();
  const ScreenCopy::Update update =
      shown.copy.before_paint(bitmap, int(client.right), int(client.bottom));
  if (update.remake) {
    if (shown.bitmap != nullptr)
      DeleteObject(shown.bitmap);
    shown.bitmap = nullptr;
    shown.bits = nullptr;
    // Another picture: where the old one showed and this one does not, the form shows.
    InvalidateRect(view, nullptr, TRUE);
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
      return;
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
      return;
    }
    shown.bits = static_cast<std::uint8_t*>(bits);
  }
  if (update.rows.empty() || shown.bitmap == nullptr)
    return;
  // GDI may still be drawing from the bits; it must be done before they change.
  GdiFlush();
  const RECT changed = copy_differing_points(bitmap, shown, update);
  // Points the view has grown over were not kept current, nor painted from the copy.
  if (shown.copy.current_width() > current_width || shown.copy.current_height() > current_height)
    InvalidateRect(view, nullptr, FALSE);
  else if (!IsRectEmpty(&changed))
    InvalidateRect(view, &changed, FALSE);
}

// Once the copy is up to date and what changed of it is to be repainted, the picture as it now
// is is on its way to the screen.
void bring_up_to_date(TImage& image, backend::Native& n) {
  copy_changes(image, n.window, n.shown);
  image.repainted();
}

// Puts the current points of the copy that lie inside `area` on `dc`.
void put_copy(const win32::ScreenPicture& shown, HDC dc, const RECT& area) {
  if (shown.bitmap == nullptr)
    return;
  const RECT current{0, 0, shown.copy.current_width(), shown.copy.current_height()};
  RECT put;
  if (!IntersectRect(&put, &current, &area))
    return;
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ before = SelectObject(memory, shown.bitmap);
  BitBlt(dc, put.left, put.top, put.right - put.left, put.bottom - put.top, memory, put.left,
         put.top, SRCCOPY);
  SelectObject(memory, before);
  DeleteDC(memory);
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
    case WM_PAINT: {
      // Before the paint begins, so that what it copies joins the area to paint, and a
      // failure's error box is not drawn while the view's paint is open.
      events::guarded([&] { bring_up_to_date(image, *n); });
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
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
