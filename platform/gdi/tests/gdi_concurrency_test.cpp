// Device contexts and GDI objects used from several threads.
#include <gtest/gtest.h>

#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdi/tests/gdi_test_util.h"

#include <atomic>
#include <map>
#include <string>
#include <tuple>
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

namespace
{
int CALLBACK CollectFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM param)
{
    if (type & TRUETYPE_FONTTYPE)
    {
        reinterpret_cast<std::vector<std::u16string>*>(param)->emplace_back(lf->lfFaceName);
    }
    return 1;
}

// The 'name' table of the family's regular face, read through a font selected into `dc`.
std::vector<BYTE> NameTable(HDC dc, const std::u16string& family)
{
    LOGFONTW lf{};
    lf.lfHeight = -20;
    family.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    const DWORD tag = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;
    std::vector<BYTE> table;
    const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
    if (size != GDI_ERROR && size > 0)
    {
        table.resize(size);
        if (GetFontData(dc, tag, 0, table.data(), size) != size)
        {
            table.clear();
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    return table;
}
} // namespace

// Threads reading the tables of different fonts match them side by side (the match lets the
// face lock go) and must each get the table a lone reader gets, whichever thread matched first.
TEST(ConcurrencyGdi, FontTablesOfManyFamiliesOnSeveralThreads)
{
    HDC probe = CreateCompatibleDC(nullptr);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::u16string> families;
    EnumFontFamiliesExW(probe, &all, CollectFamily, reinterpret_cast<LPARAM>(&families), 0);
    ASSERT_FALSE(families.empty());
    if (families.size() > 60)
    {
        families.resize(60);
    }
    // Read on several threads first, so that the matches are made there, in different orders.
    std::vector<std::vector<std::vector<BYTE>>> read(4, std::vector<std::vector<BYTE>>(families.size()));
    std::vector<std::thread> threads;
    for (int n = 0; n < 4; ++n)
    {
        threads.emplace_back(
            [n, &families, &read]
            {
                HDC dc = CreateCompatibleDC(nullptr);
                for (size_t k = 0; k < families.size(); ++k)
                {
                    const size_t i = n % 2 ? families.size() - 1 - k : k;
                    read[n][i] = NameTable(dc, families[i]);
                }
                DeleteDC(dc);
            });
    }
    for (auto& t : threads)
    {
        t.join();
    }
    for (size_t i = 0; i < families.size(); ++i)
    {
        const std::vector<BYTE> alone = NameTable(probe, families[i]);
        EXPECT_FALSE(alone.empty()) << "family " << i;
        for (int n = 0; n < 4; ++n)
        {
            EXPECT_EQ(read[n][i], alone) << "family " << i << " on thread " << n;
        }
    }
    DeleteDC(probe);
}

namespace
{
// What the enumeration says of one family, as a comparable record.
using Description = std::tuple<DWORD, BYTE, BYTE, BYTE, std::u16string, LONG, LONG, LONG, LONG, LONG, LONG, LONG, WCHAR,
                               WCHAR, UINT, UINT, DWORD, DWORD, DWORD, DWORD>;

int CALLBACK DescribeFamily(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM param)
{
    auto* elf = reinterpret_cast<const ENUMLOGFONTEXW*>(lf);
    const NEWTEXTMETRICW& t = reinterpret_cast<const NEWTEXTMETRICEXW*>(tm)->ntmTm;
    const FONTSIGNATURE& sig = reinterpret_cast<const NEWTEXTMETRICEXW*>(tm)->ntmFontSig;
    (*reinterpret_cast<std::map<std::u16string, Description>*>(param))[lf->lfFaceName] =
        Description(type, lf->lfCharSet, lf->lfPitchAndFamily, lf->lfOutPrecision, elf->elfScript, t.tmAscent,
                    t.tmDescent, t.tmHeight, t.tmInternalLeading, t.tmExternalLeading, t.tmAveCharWidth,
                    t.tmMaxCharWidth, t.tmFirstChar, t.tmLastChar, t.ntmSizeEM, t.ntmCellHeight, sig.fsUsb[0],
                    sig.fsUsb[1], sig.fsCsb[0], sig.fsCsb[1]);
    return 1;
}

std::map<std::u16string, Description> Enumerate()
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    std::map<std::u16string, Description> families;
    EnumFontFamiliesExW(dc, &all, DescribeFamily, reinterpret_cast<LPARAM>(&families), 0);
    DeleteDC(dc);
    return families;
}
} // namespace

// The first enumeration opens the installed faces on helper threads; enumerations running at
// the same time, and reads of the faces it is opening, wait for or share them, and a later
// enumeration describes the shared faces. Every one must describe every family alike.
TEST(ConcurrencyGdi, EnumerationsOnSeveralThreadsDescribeEveryFamilyAlike)
{
    std::vector<std::map<std::u16string, Description>> seen(3);
    std::vector<std::vector<BYTE>> tables;
    std::vector<std::thread> threads;
    for (int n = 0; n < 3; ++n)
    {
        threads.emplace_back([n, &seen] { seen[n] = Enumerate(); });
    }
    threads.emplace_back(
        [&tables]
        {
            HDC dc = CreateCompatibleDC(nullptr);
            for (const char16_t* family : {u"DejaVu Sans", u"Liberation Serif", u"Noto Sans"})
            {
                tables.push_back(NameTable(dc, family));
            }
            DeleteDC(dc);
        });
    for (auto& t : threads)
    {
        t.join();
    }
    const std::map<std::u16string, Description> shared = Enumerate();
    ASSERT_GT(shared.size(), 16u) << "too few installed families to open on several threads";
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(seen[n], shared) << "enumeration " << n;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    size_t k = 0;
    for (const char16_t* family : {u"DejaVu Sans", u"Liberation Serif", u"Noto Sans"})
    {
        EXPECT_EQ(tables[k++], NameTable(dc, family)) << "family " << k;
    }
    DeleteDC(dc);
}

// A program has the fonts prepared on a thread of its own while it starts using them: what it
// measures and lists meanwhile must be what it measures and lists afterwards.
TEST(ConcurrencyGdi, FontsPreparedOnAThreadWhileTheStartUsesThem)
{
    std::thread prepare(PlatformPrepareFonts);
    auto measure = []
    {
        HDC dc = CreateCompatibleDC(nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -24;
        std::u16string(u"DejaVu Sans").copy(lf.lfFaceName, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        std::vector<BYTE> ranges(GetFontUnicodeRanges(dc, nullptr));
        if (!ranges.empty()) GetFontUnicodeRanges(dc, reinterpret_cast<GLYPHSET*>(ranges.data()));
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return std::make_tuple(tm.tmHeight, tm.tmAscent, tm.tmAveCharWidth, ranges);
    };
    const auto during = measure();
    const std::map<std::u16string, Description> listed = Enumerate();
    prepare.join();
    EXPECT_EQ(during, measure());
    EXPECT_EQ(listed, Enumerate());
    EXPECT_GT(std::get<0>(during), 0);
    EXPECT_FALSE(listed.empty());
}
