// The program's page whose picture view cannot make its copy, in the module's memory or on its
// canvas, as many times as the page's address asks (failing_copy_page.js).
#include <cstddef>
#include <cstdlib>
#include <new>

#include "vcl/web/tests/changed_program_page.h"

// The page's side (failing_copy_page.js).
extern "C" int js_arm_failures(const char* view, int width, int height);

namespace {

// Allocations of this many bytes, the size of the named view's copy, fail while failures_left
// is above 0.
std::size_t failing_size = 0;
int failures_left = 0;

}  // namespace

// As the module's memory that cannot grow, for the view's copy only: every other allocation is
// the library's own.
void* operator new(std::size_t size) {
  if (size == failing_size && failures_left > 0) {
    --failures_left;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size))
    return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

int main() {
  return run_changed_program_page([](TForm1& form) {
    for (const vcl::TImage* view : {form.Image1, form.Image2}) {
      const vcl::TBitmap& picture = view->Picture.Bitmap;
      const int failures = js_arm_failures(view->Name.c_str(), picture.Width(), picture.Height());
      if (failures > 0) {
        failing_size = std::size_t(picture.Width()) * std::size_t(picture.Height()) * 4;
        failures_left = failures;
      }
    }
  });
}
