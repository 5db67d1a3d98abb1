// Reading and writing a form stream of many components, to show that the cost grows in step
// with the number of components.
#include <benchmark/benchmark.h>

#include <string>

#include "vcl/core/component_reader.h"
#include "vcl/core/component_writer.h"
#include "vcl/core/form.h"
#include "vcl/core/form_stream.h"

namespace {

using namespace vcl;

// A form holding `count` buttons, each with a position, a size and a caption.
std::vector<std::uint8_t> form_of_buttons(int count) {
  StoredObject form{0, 0, "TForm", "Form1", {}, {}, 0, {}, false};
  for (int i = 0; i < count; ++i) {
    const std::string name = "Button" + std::to_string(i + 1);
    // Buttons fill a grid 700 to a row, 25 apart vertically: i = 1500 gives Left 100 and Top 50.
    form.children.push_back(StoredObject{0,
                                         0,
                                         "TButton",
                                         name,
                                         {{"Left", integer_value(i % 700), 0},
                                          {"Top", integer_value(i / 700 * 25), 0},
                                          {"Width", integer_value(75), 0},
                                          {"Height", integer_value(25), 0},
                                          {"Caption", string_value(name), 0}},
                                         {},
                                         0,
                                         {},
                                         false});
  }
  return write_form_stream(form);
}

void BM_ReadForm(benchmark::State& state) {
  // The stream is built before the timed loop, so only reading it back is measured, along with
  // making and destroying the form declared inside the loop.
  const std::vector<std::uint8_t> stream = form_of_buttons(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TForm form;
    ReadComponent(form, stream);
    // Using the result keeps the compiler from dropping work whose outcome nobody reads.
    benchmark::DoNotOptimize(form.ComponentCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The sizes are a factor of four apart: linear cost shows about four times the time and the same
// items per second, while quadratic cost would show about sixteen times the time.
BENCHMARK(BM_ReadForm)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_WriteForm(benchmark::State& state) {
  TForm form;
  // One form is filled up front and written again in every iteration, so reading stays out of the
  // figures.
  ReadComponent(form, form_of_buttons(static_cast<int>(state.range(0))));
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteComponent(form));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteForm)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
