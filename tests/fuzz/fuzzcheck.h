#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A broken property stops the fuzzer, which then keeps the input that broke it.
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", __FILE__, __LINE__,            \
                         #condition, qUtf8Printable(QString(detail)));                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
