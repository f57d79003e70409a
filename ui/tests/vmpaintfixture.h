#pragma once
// The painters' fixture: a fresh visual manager, active, in the style a test asks for, a 32-bit
// DIB memory DC to paint on and the scheme's colours as the surface reads them.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace vmtest
{
// A COLORREF as the surface's 0xAARRGGBB word.
inline DWORD Argb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

constexpr DWORD kSentinel = 0xFF12FE34; // a colour no scheme uses

// A fresh visual manager made the active one for each test; the style put back and the document
// library's holder emptied after.
template <class Base>
class ActiveManagerOf : public Base
{
protected:
    void SetUp() override
    {
        savedStyle = esVisualManager::m_nVisualStyle;
        manager = new xVisualManager;
        manager->SetAsActiveManager();
    }
    void TearDown() override
    {
        esVisualManager::m_visual_obj.Set(nullptr);
        esVisualManager::m_nVisualStyle = savedStyle;
    }
    xVisualManager* manager = nullptr;
    int savedStyle = 0;
};
using ActiveManager = ActiveManagerOf<::testing::Test>;

// A surface filled with one colour, and a CDC on it for one case.
struct Surface
{
    Surface(int w, int h, DWORD fill) : s(w, h)
    {
        s.Fill(fill);
        dc.Attach(s.dc());
    }
    ~Surface() { dc.Detach(); }
    testsupport::DibSurface s;
    CDC dc;
};

class Painter : public ActiveManagerOf<::testing::TestWithParam<int>>
{
protected:
    void SetUp() override
    {
        ActiveManagerOf::SetUp();
        vm = manager;
        vm->SwitchTo(GetParam());
    }
    // A surface filled with the sentinel colour, and a CDC on it that the caller detaches.
    struct Canvas
    {
        Canvas(int w, int h) : surface(w, h)
        {
            surface.Fill(kSentinel);
            dc.Attach(surface.dc());
        }
        ~Canvas() { dc.Detach(); }
        testsupport::DibSurface surface;
        CDC dc;
        int Count(COLORREF c, int l, int t, int r, int b) const { return surface.Count(Argb(c), l, t, r, b); }
        int Count(COLORREF c) const { return surface.Count(Argb(c), 0, 0, surface.width(), surface.height()); }
        // The topmost row holding the colour; -1 when none does.
        int TopRow(COLORREF c) const
        {
            for (int y = 0; y < surface.height(); ++y)
                if (surface.Count(Argb(c), 0, y, surface.width(), y + 1)) return y;
            return -1;
        }
    };
    xVisualManager* vm = nullptr;
};
} // namespace vmtest
