#pragma once
// The C runtime's pseudo-random sequence as the original platform's runtime produces it (a
// linear congruential generator, 15-bit results, one state per thread, seed 1 at the start).
// Ours: code whose results depend on the sequence (picture filters) gives the same pixels on
// every machine, which the host C library's rand() would not.

// The next value, 0 to 0x7FFF.
int PlatformRand();
// Restarts this thread's sequence.
void PlatformSrand(unsigned seed);
