// The runtime's pseudo-random sequence, kept per thread like the runtime keeps it.
#include "winrand.h"

namespace
{
thread_local unsigned g_seed = 1;
} // namespace

int PlatformRand()
{
    g_seed = g_seed * 214013u + 2531011u;
    return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void PlatformSrand(unsigned seed)
{
    g_seed = seed;
}
