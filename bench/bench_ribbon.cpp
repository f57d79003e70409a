// One full paint of the main toolbar's first tab (its band: the tabs' names, groups with their
// captions and corner buttons, every button's picture and caption), as the program builds it for a new user,
// beside cairo drawing the same icon cells and caption strings straight onto the same surface in
// the same run. A hover repaints the band, so it must stay quick.
//
// The band paints through the window layer (the face window invalidated whole, then updated);
// cairo draws each button's icon cell, taken from the program's own rendering, at the button's
// image rectangle, and every caption string of the band (the tabs' names, the groups' captions,
// the buttons' captions) with the interface font's face and size. The pair is timed in
// turn, one of each an iteration, and the counters are the medians of both and of their ratio.
#include <benchmark/benchmark.h>
#include <gdi_dib.h>

#include <afxwin.h>
#include <cairo.h>

#include "app/shell/epapp.h"
#include "app/shell/ephelper.h"
#include "app/shell/epmainframe.h"
#include "app/tests/scenarios/newuser.h"
#include "base/znocopy.h"
#include "platform/gdi/include/gdi_surface.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xglobaldata.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr UINT kFirstTab = 9820;

double Milliseconds(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

epHelper& Helper()
{
    static epHelper helper;
    return helper;
}

// What cairo draws for one button: its icon cell (a copy of the program's rendering) and its
// caption, in face-window pixels.
struct ButtonInk
{
    cairo_surface_t* cell = nullptr;
    RECT image{};
    std::string caption;
    double textX = 0, textY = 0;
};

// The program started as a new user's, its first tab active, and what the baseline draws.
class Ribbon
{
public:
    Ribbon() : m_user(VARNICA_DATA_DIR)
    {
        Helper();
        static epDialogManager dialogs;
        if (!m_user.copied) return;
        m_app = std::make_unique<epApp>();
        if (!m_app->InitInstance() || !m_app->m_pMainWnd) return;
        m_session.PumpUntilIdle();
        auto* frame = dynamic_cast<epMainFrame*>(m_app->m_pMainWnd);
        if (!frame) return;
        m_frame = frame->GetSafeHwnd();
        xToolbarContainer* container = nullptr;
        frame->GetDockManager()->EnumTabPanel(kFirstTab, [&](xBaseControlPanel* page) {
            if (!container && page->GetParent() && page->GetParent()->isKindOf(xToolbarContainer::ID()))
                container = static_cast<xToolbarContainer*>(page->GetParent());
        });
        if (!container) return;
        xBaseControlPanel* first = nullptr;
        for (xBaseControlPanel* p = container->GetHead(); p && !first; p = p->GetNext())
            if (p->GetTabObj() && p->GetTabObj()->GetID() == kFirstTab) first = p;
        if (!first || container->SetActiveTabPanel(first) != first) return;
        frame->RecalcLayout();
        m_session.PumpUntilIdle();
        m_face = container->GetFaceWindow();
        if (!m_face) return;
        RECT client{};
        ::GetClientRect(m_face->GetSafeHwnd(), &client);
        m_band = client;
        // The tabs' names along the strip.
        const POINT strip = container->GetPanelOffset(m_face);
        for (xBaseControlPanel* p = container->GetHead(); p; p = p->GetNext())
            if (xTabObj* tab = p->GetTabObj())
            {
                zRect r = tab->GetTabRect();
                r.OffsetRect(strip.x, strip.y);
                AddCaption(tab->GetText(), r.left + 4, r.bottom - 5);
            }
        if (first->isKindOf(xPanelList::ID()))
            for (xBaseControlPanel* g = static_cast<xPanelList*>(first)->GetHead(); g; g = g->GetNext())
            {
                // Each group's caption along its bottom, then its buttons.
                if (xTabObj* tab = g->GetTabObj())
                {
                    zRect r = g->GetRect();
                    const POINT offset = g->GetPanelOffset(m_face);
                    r.OffsetRect(offset.x, offset.y);
                    AddCaption(tab->GetText(), r.left + 4, r.bottom - 4);
                }
                if (auto* group = dynamic_cast<xToolbarPanel*>(g)) CollectButtons(group);
            }
        CollectFont();
    }
    ~Ribbon()
    {
        for (ButtonInk& b : m_buttons)
            if (b.cell) cairo_surface_destroy(b.cell);
        if (m_app) m_app->ExitInstance();
        if (m_frame && ::IsWindow(m_frame)) ::DestroyWindow(m_frame);
        m_session.PumpUntilIdle();
    }
    Z_NO_COPY(Ribbon);

    const char* Missing() const
    {
        if (!m_user.copied) return "the build's data folder is missing (build the plumera_data target)";
        if (!m_face) return "the program did not start with its main toolbar";
        if (m_buttons.empty()) return "the first tab has no button with a picture";
        return nullptr;
    }
    size_t Buttons() const { return m_buttons.size(); }
    size_t Captions() const { return m_captions.size(); }

    // The band painted whole, as a hover's repaint of it does.
    double PaintBand()
    {
        const Clock::time_point start = Clock::now();
        ::InvalidateRect(m_face->GetSafeHwnd(), nullptr, TRUE);
        ::UpdateWindow(m_face->GetSafeHwnd());
        return Milliseconds(start);
    }

    // The same cells and captions drawn by cairo on the same surface.
    double PaintCairo()
    {
        HDC dc = ::GetDC(m_face->GetSafeHwnd());
        const Clock::time_point start = Clock::now();
        cairo_surface_t* surface = GdiAcquireSurface(dc);
        cairo_t* cr = cairo_create(surface);
        cairo_matrix_t toDevice;
        if (GdiGetDeviceMatrix(dc, &toDevice)) cairo_set_matrix(cr, &toDevice);
        cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
        cairo_rectangle(cr, m_band.left, m_band.top, m_band.right - m_band.left, m_band.bottom - m_band.top);
        cairo_fill(cr);
        cairo_select_font_face(cr, m_fontFace.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, m_fontSize);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const Caption& c : m_captions)
        {
            cairo_move_to(cr, c.x, c.y);
            cairo_show_text(cr, c.text.c_str());
        }
        for (const ButtonInk& b : m_buttons)
        {
            cairo_set_source_surface(cr, b.cell, b.image.left, b.image.top);
            cairo_rectangle(cr, b.image.left, b.image.top, b.image.right - b.image.left, b.image.bottom - b.image.top);
            cairo_fill(cr);
            if (b.caption.empty()) continue;
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, b.textX, b.textY);
            cairo_show_text(cr, b.caption.c_str());
        }
        cairo_destroy(cr);
        GdiReleaseSurface(dc, TRUE, &m_band);
        const double ms = Milliseconds(start);
        ::ReleaseDC(m_face->GetSafeHwnd(), dc);
        return ms;
    }

private:
    struct Caption
    {
        std::string text;
        double x, y;
    };
    void AddCaption(const WCHAR* text, double x, double y)
    {
        if (text && *text) m_captions.push_back({PlatformToUtf8(text), x, y});
    }

    void CollectButtons(xToolbarPanel* group)
    {
        const POINT offset = group->GetPanelOffset(m_face);
        for (xToolbarButton* button = group->GetFirstButton(); button; button = button->GetNext())
        {
            if (button->IsSeparator() || !button->IsVisible()) continue;
            int imageId = -1;
            xBitmap* bitmap = button->GetImage(imageId);
            zRect image = button->GetImageRect();
            if (!bitmap || imageId < 0 || image.IsRectEmpty()) continue;
            image.OffsetRect(offset.x, offset.y);
            ButtonInk ink;
            ink.image = image;
            ink.cell = RenderCell(bitmap, imageId & 0xFFF, image.Width(), image.Height());
            if (!ink.cell) continue;
            if (const WCHAR* text = button->GetText()) ink.caption = PlatformToUtf8(text);
            zRect whole = button->GetButtonRect();
            whole.OffsetRect(offset.x, offset.y);
            // Large buttons carry the caption below the picture, small ones to its right.
            const bool below = image.bottom + 8 < whole.bottom;
            ink.textX = below ? whole.left + 2 : image.right + 3;
            ink.textY = below ? whole.bottom - 4 : image.bottom - 3;
            m_buttons.push_back(ink);
        }
    }

    // The program's normal rendering of one icon, at the size the button draws it, as a cairo
    // image surface of its own.
    static cairo_surface_t* RenderCell(xBitmap* bitmap, int index, int cx, int cy)
    {
        HBITMAP dib = GdiCreateDib32(cx, cy);
        if (!dib) return nullptr;
        HDC memory = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(memory, dib);
        CDC cdc;
        cdc.Attach(memory);
        RECT rect{0, 0, cx, cy};
        bitmap->DrawImage(&cdc, index, &rect, 0);
        cdc.Detach();
        cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
        cairo_surface_t* drawn = GdiAcquireSurface(memory);
        cairo_t* cr = cairo_create(cell);
        cairo_set_source_surface(cr, drawn, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        GdiReleaseSurface(memory, FALSE);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        ::DeleteObject(dib);
        return cell;
    }

    void CollectFont()
    {
        LOGFONTW lf{};
        if (globalData.uiFont.GetSafeHandle() && globalData.uiFont.GetLogFont(&lf))
        {
            m_fontFace = PlatformToUtf8(lf.lfFaceName);
            m_fontSize = lf.lfHeight ? std::abs(lf.lfHeight) : 12;
        }
    }

    scenario::NewUser m_user;
    ui::Session m_session;
    std::unique_ptr<epApp> m_app;
    HWND m_frame = nullptr;
    CWnd* m_face = nullptr;
    RECT m_band{};
    std::vector<ButtonInk> m_buttons;
    std::vector<Caption> m_captions;
    std::string m_fontFace = "sans-serif";
    double m_fontSize = 12;
};

void RibbonBandAgainstCairoInTurn(benchmark::State& state)
{
    Ribbon ribbon;
    if (const char* missing = ribbon.Missing())
    {
        state.SkipWithError(missing);
        return;
    }
    // The first paint renders the cells; what is timed is the repaint a hover causes.
    ribbon.PaintBand();
    ribbon.PaintCairo();
    std::vector<double> band, cairo, ratio;
    for (auto _ : state)
    {
        const double c = ribbon.PaintCairo();
        const double b = ribbon.PaintBand();
        state.SetIterationTime(b / 1000);
        band.push_back(b);
        cairo.push_back(c);
        ratio.push_back(c > 0 ? b / c : 0);
    }
    state.counters["band_ms"] = Median(band);
    state.counters["cairo_ms"] = Median(cairo);
    state.counters["ratio"] = Median(ratio);
    state.counters["buttons"] = (double)ribbon.Buttons();
    state.counters["captions"] = (double)ribbon.Captions();
}
BENCHMARK(RibbonBandAgainstCairoInTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace
