#pragma once

#include <exception>

#include "vcl/core/backend.h"
#include "vcl/core/screen_copy.h"

#include <windows.h>

namespace vcl {
namespace win32 {

// A picture as the screen takes it: a device-independent bitmap section with rows top-down
// and padded to 4 bytes, which a paint copies to the window as it is; `copy` says which of its
// points are current. The bitmap is selected into a memory device context of its own, made with
// it, so that a paint has nothing to make: when either cannot be made, neither is the copy
// (ScreenCopy::View::make_copy).
struct ScreenPicture {
  ScreenPicture() = default;
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;
  ~ScreenPicture() { let_go(); }
  // Makes the bitmap and its device context for a picture of width x height points; returns
  // where its rows begin, or null when GDI cannot make either.
  void* make(int width, int height);
  void let_go();
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  HGDIOBJ dc_bitmap_before = nullptr;
  ScreenCopy copy;
  // The view has been asked to bring its copy up to date and has not done so yet.
  bool update_asked = false;
  // A failure found while painting, posted to be told once the paint is over.
  std::exception_ptr failure_to_tell;
  // For tests: while set, every bitmap section the view asks for fails, as it does when memory
  // runs short.
  bool failing_copies = false;
};

// The window class of picture views, registered by the session with this procedure.
inline constexpr wchar_t image_class[] = L"TImage";
LRESULT CALLBACK image_procedure(HWND window, UINT message, WPARAM w, LPARAM l);

// Asks a picture view to bring its copy up to date once the current event has returned
// (ScreenCopy::bring_up_to_date), which repaints just the points that changed; none, when none
// did.
void ask_for_update(backend::Native& view);

// While one lives, the core is handling an event such as a click: the views it asks to update
// wait until it is over and then update at once, without a message posted to each and taken
// back from the queue (the protocol allows either, screen_copy.h); outside one, the request is
// posted.
class ViewUpdatesAfterEvent {
 public:
  ViewUpdatesAfterEvent();
  ~ViewUpdatesAfterEvent();
  ViewUpdatesAfterEvent(const ViewUpdatesAfterEvent&) = delete;
  ViewUpdatesAfterEvent& operator=(const ViewUpdatesAfterEvent&) = delete;
};

// A modal loop inside an event, such as an error box: the views waiting for the event update
// before it, so that it shows them as they are, and the views asked inside it update as the
// loop goes on.
class ModalLoopInEvent {
 public:
  ModalLoopInEvent();
  ~ModalLoopInEvent();
  ModalLoopInEvent(const ModalLoopInEvent&) = delete;
  ModalLoopInEvent& operator=(const ModalLoopInEvent&) = delete;

 private:
  int events_outside_;
};

}  // namespace win32
}  // namespace vcl
