// Device contexts and GDI objects used from several threads.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

#include <atomic>
#include <thread>
#include <vector>

// Worker threads draw into memory device contexts of their own while sharing the handle
// table and the stock objects.
TEST(ConcurrencyGdi, MemoryDcsOnSeveralThreads)
{
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 4; ++n)
    {
        threads.emplace_back(
            [n, &failures]
            {
                for (int i = 0; i < 100; ++i)
                {
                    HDC dc = CreateCompatibleDC(nullptr);
                    if (GetPixel(dc, 0, 0) != kBlack) // the shared stock bitmap
                    {
                        ++failures;
                    }
                    HBITMAP bm = CreateBitmap(8, 8, 1, 32, nullptr);
                    HGDIOBJ old = SelectObject(dc, bm);
                    const COLORREF c = RGB(n * 40, i, 7);
                    HBRUSH brush = CreateSolidBrush(c);
                    RECT r{0, 0, 8, 8};
                    FillRect(dc, &r, brush);
                    SelectObject(dc, GetStockObject(BLACK_PEN));
                    if (GetPixel(dc, 7, 7) != c)
                    {
                        ++failures;
                    }
                    DeleteObject(brush);
                    SelectObject(dc, old);
                    DeleteObject(bm);
                    DeleteDC(dc);
                }
            });
    }
    for (auto& t : threads)
    {
        t.join();
    }
    EXPECT_EQ(failures.load(), 0);
}
