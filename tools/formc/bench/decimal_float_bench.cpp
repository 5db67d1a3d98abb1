// Float literals of many digits converted exactly: the time should grow in step with the
// digits, whatever their number.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/formc/big_natural.h"
#include "tools/formc/decimal_float.h"

namespace {

// "0.777...7" with `digits` sevens: no digit may be dropped unread, and none decides alone.
void BM_DecimalToExtended(benchmark::State& state) {
  const auto digits = static_cast<std::size_t>(state.range(0));
  const std::string literal = "0." + std::string(digits, '7');
  for (auto _ : state)
    benchmark::DoNotOptimize(formc::decimal_to_binary(literal, formc::extended_format));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * literal.size()));
}
BENCHMARK(BM_DecimalToExtended)->RangeMultiplier(10)->Range(10, 1000000)->Complexity();

// Half the smallest extended subnormal, 2^-16446, to all its 11,495 significant digits, then
// zeros and a final 1: the hardest literal there is, for every digit up to the last decides
// whether it rounds up.
void BM_DecimalToExtendedHalfway(benchmark::State& state) {
  const auto zeros = static_cast<std::size_t>(state.range(0));
  const std::string digits = formc::BigNatural::power(5, 16446).decimal();
  const std::string literal =
      digits + std::string(zeros, '0') + "1E-" + std::to_string(16446 + zeros + 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(formc::decimal_to_binary(literal, formc::extended_format));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * literal.size()));
}
BENCHMARK(BM_DecimalToExtendedHalfway)->RangeMultiplier(10)->Range(1, 1000000);

}  // namespace

BENCHMARK_MAIN();
