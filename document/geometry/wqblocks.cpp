// The per-thread stock of the kernel's blocks.
#include "base/znocopy.h"
#include "document/geometry/wqblocks.h"

#include <new>
#include <vector>

namespace
{
// 16 MB: what a combination of two outlines of ten thousand edges each holds at once.
constexpr std::size_t kStockedBlocks = 256;

// Set when the thread's stock is gone: a list destroyed after it (at the thread's end) frees
// its blocks itself.
thread_local bool t_stockGone = false;

struct BlockStock
{
    BlockStock() = default;
    Z_NO_COPY(BlockStock);
    ~BlockStock()
    {
        t_stockGone = true;
        for (void* block : blocks) ::operator delete(block);
    }
    std::vector<void*> blocks;
};

BlockStock* Stock()
{
    if (t_stockGone) return nullptr;
    thread_local BlockStock stock;
    return &stock;
}
} // namespace

namespace wqBlocks
{
void* Take()
{
    BlockStock* stock = Stock();
    if (!stock || stock->blocks.empty()) return ::operator new(kBytes);
    void* block = stock->blocks.back();
    stock->blocks.pop_back();
    return block;
}

void Give(void* block)
{
    if (!block) return;
    BlockStock* stock = Stock();
    if (!stock || stock->blocks.size() >= kStockedBlocks)
    {
        ::operator delete(block);
        return;
    }
    if (stock->blocks.capacity() == 0) stock->blocks.reserve(kStockedBlocks);
    stock->blocks.push_back(block);
}
} // namespace wqBlocks
