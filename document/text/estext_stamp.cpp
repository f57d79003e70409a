// The texts' creation stamps: unique for the program's run, so that an address reused by a new
// text never matches a cache entry of a freed one.
#include "document/text/estext.h"

#include <atomic>

DWORD esText::NextTextStamp()
{
    static std::atomic<DWORD> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}
