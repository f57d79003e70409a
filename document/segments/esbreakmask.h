#pragma once
// The handles a closed figure is cut at when it breaks into open runs.

// The handles as bits (indexes outside 0 ... last left out) and the first of them in start (-1
// for none).
inline int esBreakMask(const int* indexes, int count, int last, int& start)
{
    int mask = 0;
    start = -1;
    for (int i = 0; i < count; i++)
    {
        if (indexes[i] < 0 || indexes[i] > last) continue;
        mask |= 1 << indexes[i];
        if (start < 0) start = indexes[i];
    }
    return mask;
}
