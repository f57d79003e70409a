// The program's host hooks: the bitmap loader over the resource table, the property captions
// and the command-update adapter.
#include <gtest/gtest.h>

#include "app/shell/epbitmaploader.h"
#include "app/shell/epimplement.h"
#include "app/shell/services/epgcmdui.h"

#include <cstring>

namespace
{
// A packed 2 x 1 DIB, 32 bits a pixel, bottom-up: blue then red.
struct PackedDib
{
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 8, 0, 0, 0, 0};
    DWORD pixels[2]{0x000000FF, 0x00FF0000};
};
const PackedDib kDib;
// Test bitmaps in a range the program does not use. They stay registered: unregistering the
// program's module would take its own tables (keys, framework dialogs) from every later test
// in the same process.
constexpr WORD kTestBitmap = 0x7F01;
constexpr WORD kMissingBitmap = 0x7F02;
constexpr WORD kDamagedBitmap = 0x7F03;
} // namespace

TEST(ProgramHooks, BitmapLoaderRegistersAndLoadsTheProgramsResources)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    const PlatformResource table[] = {{RT_BITMAP, MAKEINTRESOURCEW(kTestBitmap), &kDib, sizeof(kDib)}};
    ASSERT_TRUE(PlatformRegisterResources(nullptr, table, 1));
    {
        epBitmapLoader loader;
        EXPECT_EQ(&loader, eg_gui::GBitmapLoader::m_pInstace);
        eg_gui::GBitmap bitmap;
        ASSERT_EQ(1, bitmap.LoadBitmapW(kTestBitmap));
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap.GetSafeHandle());
        EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 0, 0));
        EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 1, 0));
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_EQ(nullptr, loader.LoadBitmap(kMissingBitmap));
    }
    eg_gui::GBitmapLoader::m_pInstace = saved;
}

TEST(ProgramHooks, ADestroyedBitmapLoaderHandsBackTheOneBeforeIt)
{
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    {
        epBitmapLoader outer;
        {
            epBitmapLoader inner;
            EXPECT_EQ(&inner, eg_gui::GBitmapLoader::m_pInstace);
        }
        EXPECT_EQ(&outer, eg_gui::GBitmapLoader::m_pInstace) << "never the destroyed one";
    }
    EXPECT_EQ(saved, eg_gui::GBitmapLoader::m_pInstace);
    eg_gui::GBitmapLoader::m_pInstace = saved;
}

TEST(ProgramHooks, DamagedBitmapResourceGivesNoBitmap)
{
    PackedDib damaged = kDib;
    damaged.header.biHeight = 1000; // rows the resource does not hold
    const PlatformResource table[] = {{RT_BITMAP, MAKEINTRESOURCEW(kDamagedBitmap), &damaged, sizeof(damaged)}};
    ASSERT_TRUE(PlatformRegisterResources(nullptr, table, 1));
    EXPECT_EQ(nullptr, LoadBitmapW(nullptr, MAKEINTRESOURCEW(kDamagedBitmap)));
}

TEST(ProgramHooks, PropertyCaptionsForTheNineIds)
{
    epImplement impl;
    const struct
    {
        WORD id;
        UINT text;
    } cases[] = {{0x1802, 2329}, {0x1A02, 2330}, {0x1E02, 2327}, {0x1F01, 2328}, {0x1F05, 2326}, {0x2104, 2325},
                 {0x2201, 2331}, {0x2402, 3823}, {0x2403, 3822}, {0x1801, 0},    {0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.text, impl.GetPropitemStringID(c.id)) << c.id;
    }
}

TEST(ProgramHooks, CommandUiAdapterForwardsToTheFrameworkObject)
{
    CCmdUI cmd;
    cmd.m_nID = 32771;
    epGCmdUI adapter(&cmd);
    eg_gui::GCmdUI& ui = adapter;
    EXPECT_EQ(32771u, ui.m_nID);
    ui.Enable(0);
    ui.SetCheck(1);
    EXPECT_FALSE(cmd.m_bEnabled);
    EXPECT_EQ(1, cmd.m_nCheck);
}
