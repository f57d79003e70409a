/*
 * Races four threads into their first lookups of element, value, style and script names, two after
 * an explicit oxInitNameTables() and two without it, then compares the answers once the threads
 * are joined.
 */
#include <gtest/gtest.h>
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxscript.h"
#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

// The tables fill once, whichever thread asks first: imports on two threads see the same
// identifiers and never a half-filled table.
TEST(ConcurrencyOxmlNameTables, FirstLookupsOnSeveralThreadsAgree)
{
    std::atomic<int> start{0};
    std::vector<DWORD> p(4), single(4), style(4);
    // Holds one int per thread rather than a vector<bool>, whose packed bits would make writes to
    // neighbouring elements a data race.
    std::vector<int> cyrillic(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(
            [&, i]
            {
                start.fetch_add(1);
                // Nobody looks anything up until all four have arrived; with fewer than four
                // threads this spin would never end.
                while (start.load() < 4)
                    std::this_thread::yield();
                if (i % 2) oxInitNameTables();
                p[i] = oxGetElementID(u"w:p");
                single[i] = oxGetValueID(u"single");
                style[i] = oxGetStylePropertyID(zwstr(u"z-index"));
                const WCHAR* script = oxGetLanguageScript(u"ru-RU");
                cyrillic[i] = script && std::u16string_view(script) == u"Cyrl";
            });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NE(p[i], 0u);
        EXPECT_EQ(p[i], p[0]);
        EXPECT_NE(single[i], 0u);
        EXPECT_EQ(single[i], single[0]);
        EXPECT_NE(style[i], 0u);
        EXPECT_EQ(style[i], style[0]);
        EXPECT_TRUE(cyrillic[i]);
    }
}
