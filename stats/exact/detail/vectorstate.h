#pragma once

// Code elsewhere in the process (vectorised routines of the libraries it loads) can leave
// the upper halves of the AVX registers in use. Until they are cleared, on x86 every SSE
// instruction of a long computation waits on them: in Qt's test runner, and in the threads
// started from it, Fisher's test ran five times slower than in a bare process. vzeroupper
// clears them and costs nothing; it exists only where the processor has AVX. A thread
// starts with its creator's registers, so a worker calls this itself, at its work's start.
namespace Analysis
{

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
[[gnu::target("avx")]] inline void clearUpperVectorStateWithAvx()
{
    __builtin_ia32_vzeroupper();
}

inline void clearUpperVectorState()
{
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorStateWithAvx();
}
#else
inline void clearUpperVectorState() {}
#endif

} // namespace Analysis
