#pragma once
// Clearing bytes that held a secret (a password, a decrypted body) before the memory goes back:
// volatile stores, which the compiler may not drop as dead stores to memory about to be freed.
#include <cstddef>

inline void zWipe(void* data, size_t size)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    for (size_t i = 0; i < size; i++)
        p[i] = 0;
}
