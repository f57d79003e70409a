#pragma once
// What the linear (esHDim) and the angular (esVDim) dimension do alike with the rows they hold:
// the layout's bounds, the outline, hit tests, the first row's undo records, messages, styles,
// drag snapshots, drawing and the scene. Each dimension forwards here and keeps its own geometry.
// Dim has m_pFirstRow / m_pLastRow (rows of esMainHL or esMainVL) and m_pActive, and befriends
// esDimRows; only the dimensions' sources include this header.
#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>
#include "base/zgeometry.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimbase.h"
#include "document/segments/esdimitems.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

struct esDimRows
{
    // Bits of the style's text flags that hide parts of a dimension and its items.
    static const DWORD kHideExt1 = 0x100;
    static const DWORD kHideExt2 = 0x200;
    static const DWORD kHideDim1 = 0x400;
    static const DWORD kHideDim2 = 0x800;

    // The line-cap code of the second arrowhead: its own kind in the first one's size.
    static WORD SecondCap(const esDS_HV* style) { return (WORD)((style->m_wArrowInfo & 0xFF00) | style->m_byArrow2); }

    // Solid and bounding rectangles from the first own points (own of them) and the rows.
    template <class Dim> static void Layout(Dim* dim, int own)
    {
        zRect r(0, 0, 0, 0);
        if (own > 0) r = zRect(dim->m_pPts, own);
        r.NormalizeRect();
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            r.Union(row->GetSolidRect(1));
        if (r.Width() == 0) r.InflateRect(10, 0);
        if (r.Height() == 0) r.InflateRect(0, 10);
        dim->SetSolidRect(&r);
        zRect bounds = r;
        esVertexList handles((DWORD)-1);
        dim->GetCtlPts(&handles, 0);
        handles.UnionBounds(bounds);
        dim->SetBoundingRect(&bounds);
    }

    // The outline: the own built points, then each row's, in new arrays.
    template <class Dim> static int Outline(Dim* dim, POINT*& pts, BYTE*& types)
    {
        if (!dim->m_pPts) dim->Build(0);
        const int own = dim->m_pPts ? dim->m_nPts : 0;
        int n = own;
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            row->GetPts(n, nullptr, nullptr);
        pts = new POINT[(size_t)std::max(n, 1)];
        types = new BYTE[(size_t)std::max(n, 1)];
        for (int i = 0; i < own; i++)
        {
            pts[i] = dim->m_pPts[i];
            types[i] = dim->m_pTypes ? dim->m_pTypes[i] : (BYTE)(i ? 1 : 0);
        }
        n = own;
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            row->GetPts(n, pts, types);
        return n;
    }

    // The handles under the test point.
    template <class Dim> static int HitAcme(Dim* dim, esHitTest* test)
    {
        if (!test) return 0;
        esVertexList list(test->CheckMode((DWORD)-1));
        dim->GetCtlPts(&list, 0);
        return list.HitTest(test);
    }

    // The own line first (no item active), then the rows; a click makes the hit item active.
    template <class Dim> static int HitTest(Dim* dim, esHitTest* test, int mode)
    {
        if (!test || !dim->m_pPts || dim->m_nPts <= 0) return 0;
        if (dim->m_nPts >= 2 && test->HitTestLines(dim->m_pPts, 2))
        {
            test->SetSelInfo(ES_HIT_INSIDE, dim, 0);
            return 1;
        }
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
        {
            auto* hit = row->HitTest(test, mode);
            if (!hit) continue;
            if (test->IsClicked()) dim->m_pActive = hit;
            test->SetSelInfo(test->GetSelType(), dim, test->GetSelValue());
            return 1;
        }
        return 0;
    }

    // The first root row's records; any other code goes to the base.
    template <class Dim> static void* Undata(Dim* dim, WORD& code, void* data, int& size)
    {
        if (code != ES_UNDO_HL_FIRST_ROW_REMOVE && code != ES_UNDO_HL_FIRST_ROW_INSERT)
            return dim->esDimBase::Undata(code, data, size);
        using Row = std::remove_pointer_t<decltype(dim->m_pFirstRow)>;
        void* back = Row::UndataFirstRow(dim, dim->m_pFirstRow, dim->m_pLastRow, code, data, size);
        dim->SetModifiedFlags(0);
        return back;
    }

    template <class Dim> static int OnMessage(Dim* dim, esMessage* msg, DWORD pass)
    {
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            if (row->OnMessage(msg, pass)) dim->SetModifiedFlags(0);
        return dim->esDimBase::OnMessage(msg, pass);
    }

    template <class Dim> static void CollectStyles(const Dim* dim, esStyleSheet* sheet)
    {
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            row->CollectStyles(sheet);
        dim->esDimBase::CollectStyles(sheet);
    }

    // The rows' part of a drag snapshot.
    template <class Dim> static void SnapshotRows(Dim* dim, zArchive& ar)
    {
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            row->unMPSave(ar);
    }

    // Draws the dimension: preview(linePen, extPen) while it has no rows (its creation), else the
    // first extension line (unless the style hides it) and the rows.
    template <class Dim, class Preview>
    static void Draw(Dim* dim, esRender* render, const Gdiplus::Matrix* m, Preview preview)
    {
        if (!render || !dim->get_safe_points(nullptr) || dim->m_nPts <= 0) return;
        esDS_HV* style = esDimBase::HVStyleIn(render->GetStyleSheet(), dim->m_wDimStyle);
        render->GetGraphicsEx(m);
        std::unique_ptr<eg_graphics::egPen> linePen(render->CreatePen(style, 1));
        esScriber::SetPenDash(linePen.get(), style->m_byLineStyle);
        std::unique_ptr<eg_graphics::egPen> extPen(render->CreatePen(style, 0));
        if (!dim->m_pFirstRow)
        {
            preview(linePen.get(), extPen.get());
            return;
        }
        if (!(style->m_dwTextFlags & kHideExt1) && dim->m_nPts >= 2)
            esScriber::DrawLine(render, extPen.get(), Mapped(dim->m_pPts[0], m), Mapped(dim->m_pPts[1], m), 0,
                                0, 200);
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            row->Draw(render, m, linePen.get(), extPen.get(), style);
    }

    // The dimension in the scene: the first extension line (unless hidden) and the rows.
    template <class Dim> static void Load(Dim* dim, elfPage* page, elfSubject* subject)
    {
        if (!subject || !dim->get_safe_points(nullptr) || dim->m_nPts < 2) return;
        esDS_HV* style = esDimBase::HVStyleIn(dim->GetSheet(), dim->m_wDimStyle);
        LoadExtension(page, subject, style, kHideExt1, dim->m_pPts);
        for (auto* row = dim->m_pFirstRow; row; row = row->m_pNextRow)
            row->Load(page, subject, style);
    }

    // The extension line from p[0] to p[1] into the scene with the style's first pen, unless the
    // style's text flags hide it (hide: kHideExt1 or kHideExt2).
    static void LoadExtension(elfPage* page, elfSubject* subject, esDS_HV* style, DWORD hide, const POINT* p)
    {
        if ((style->m_dwTextFlags & hide) || !style->LoadPen(page, subject, 0)) return;
        auto* geometry = new elfPathGeometry(1);
        geometry->AddExLine(p[0].x, p[0].y, p[1].x, p[1].y);
        subject->Add(page, geometry, 0);
    }

    // p through m (none: p itself).
    static POINT Mapped(const POINT& p, const Gdiplus::Matrix* m)
    {
        if (!m) return p;
        Gdiplus::Point q(p.x, p.y);
        m->TransformPoints(&q, 1);
        return POINT{q.X, q.Y};
    }

    // The dot that ends a dimension line in place of an arrowhead: a disc about c, twice the
    // style's line width in radius, in the colour of its second pen.
    static void DrawDot(esRender* render, esDS_HV* style, POINT c)
    {
        eg_graphics::egGraphics* g = render->GetGraphics(3);
        if (!g) return;
        const int radius = 2 * style->m_wLineWidth;
        eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(style->GetPenColor(1), 255)));
        g->FillEllipse(&brush, c.x - radius, c.y - radius, 2 * radius, 2 * radius);
    }

    // What an item draws after itself: the rest of its chain, then the rows that start at it.
    template <class Item>
    static void DrawFollowers(Item* item, esRender* render, const Gdiplus::Matrix* m,
                              eg_graphics::egPen* linePen, eg_graphics::egPen* extPen, esDS_HV* style)
    {
        if (item->m_pChainNext) item->m_pChainNext->Draw(render, m, linePen, extPen, style);
        for (auto* row = item->m_pFirstRow; row; row = row->m_pNextRow)
            row->Draw(render, m, linePen, extPen, style);
    }

    // n points from p through m.
    static std::vector<POINT> MappedRun(const POINT* p, int n, const Gdiplus::Matrix* m)
    {
        std::vector<POINT> out(p, p + n);
        for (POINT& q : out)
            q = Mapped(q, m);
        return out;
    }
};
