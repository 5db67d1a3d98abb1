#include "vcl/qt/qt_room_to_start.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstddef>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "vcl/core/exceptions.h"

// Qt does not survive running short while it starts, and mostly does not say so: a thread it
// cannot start leaves it waiting for ever (the accessibility bridge, asked for the first
// control's name, waits on a semaphore for the session bus's connection, whose thread never
// began), a shared memory segment it cannot map for the window's backing store leaves it
// painting through a null engine, and an allocation that fails throws through its event loop,
// which ends the program. What is short before it starts is short for the whole start, so the
// session asks for that room first.
namespace vcl::qt {
namespace {

// What the window needs beyond what is mapped when the session opens: the platform plugin and
// the libraries it loads, the fonts, the threads' stacks, the backing store and the pictures'
// copies. About 30 MB on X11 at 96 dots an inch; the rest is for denser screens, whose backing
// store grows with the square of the density, and for the Wayland platform's libraries.
constexpr std::size_t address_space_needed = std::size_t(48) << 20;

// The threads Qt starts for the window besides the program's own: the display connection's
// event reader and the accessibility bus's connection. They run all the time, so they are
// asked for together, each with the default stack, as Qt's threads have.
constexpr int threads_needed = 2;

void require_address_space() {
  rlimit limit{};
  const bool limited = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  // Each thread that allocates would be given a heap of its own, 64 MB of address space
  // reserved at once on a 64-bit system, whatever it uses: within a limit, the threads share
  // the program's heap, so that what the window needs does not depend on which thread first
  // allocates while another does.
  if (limited)
    mallopt(M_ARENA_MAX, 1);
  void* room = mmap(nullptr, address_space_needed, PROT_NONE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room != MAP_FAILED) {
    munmap(room, address_space_needed);
    return;
  }
  throw EOutOfResources("cannot start: not enough memory" +
                        (limited ? " (the address space is limited to " +
                                       std::to_string(limit.rlim_cur / 1024) + " KB)"
                                 : std::string()));
}

void require_threads() {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::vector<std::thread> started;
  std::string refused;
  try {
    for (int i = 0; i < threads_needed; ++i)
      started.emplace_back([released] { released.wait(); });
  } catch (const std::system_error& failure) {
    refused = failure.code().message();
  }
  release.set_value();
  for (std::thread& thread : started)
    thread.join();
  if (!refused.empty())
    throw EOutOfResources("cannot start: the system lets the program make no more threads (" +
                          refused + ")");
}

}  // namespace

void require_room_to_start() {
  // Memory first: a thread whose stack cannot be mapped is refused too, for want of memory.
  require_address_space();
  require_threads();
}

}  // namespace vcl::qt
