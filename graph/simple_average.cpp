#include "graph/simple_average.h"

namespace {

// Built for the baseline x86-64 processor and for AVX2 and AVX-512 ones, the loader
// choosing by the processor it runs on (the file is compiled to vectorise: top CMakeLists.txt).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VX_AVERAGE_PASS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VX_AVERAGE_PASS
#endif

// The window sums run in one int64 add and subtract per record; the divisions, which
// hold no dependence, run as a separate vectorised pass over them.
VX_AVERAGE_PASS void AveragePass(const std::int32_t* __restrict v, std::int32_t count, std::int32_t n,
                                 double* __restrict out) {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < n - 1; ++i) sum += v[i];
    const std::int32_t outputs = count - n + 1;
    for (std::int32_t k = 0; k < outputs; ++k) {
        sum += v[k + n - 1];
        out[k] = static_cast<double>(sum);
        sum -= v[k];
    }
    const double divisor = n;
    for (std::int32_t k = 0; k < outputs; ++k) out[k] /= divisor;
}

}  // namespace

void SimpleAverages(const std::int32_t* values, std::int32_t count, std::int32_t n, double* out) {
    if (n <= 0 || count < n) return;
    AveragePass(values, count, n, out);
}
