#pragma once
// The two libFuzzer entry points as most targets write them: seeding of an empty corpus folder
// at start, and inputs outside the sizes the target reads passed over before its own body.
#include <cstddef>
#include <cstdint>
#include "fuzz_corpus.h"

// LLVMFuzzerInitialize that only fills an empty corpus folder through `SEED(folder)`.
#define FUZZ_SEEDED_BY(SEED)                                         \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)     \
    {                                                                \
        return SeedEmptyCorpus(argc, argv, SEED);                    \
    }

// A function, not an inline test, so that a bound of 0 or SIZE_MAX draws no warning.
inline bool FuzzSizeWithin(size_t size, size_t least, size_t most)
{
    return size >= least && size <= most;
}

// Opens LLVMFuzzerTestOneInput: the braced body after it reads `data` and `size` and returns 0;
// inputs shorter than LEAST or longer than MOST bytes never reach it.
#define FUZZ_INPUT_OF(LEAST, MOST)                                                       \
    static int FuzzOneInput(const uint8_t* data, size_t size);                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)             \
    {                                                                                    \
        return FuzzSizeWithin(size, (LEAST), (MOST)) ? FuzzOneInput(data, size) : 0;     \
    }                                                                                    \
    static int FuzzOneInput(const uint8_t* data, size_t size)
