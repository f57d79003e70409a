// Decorated edges in the play scene: the working copies load as pens, fills and path geometry
// under a subject that carries the edge's transform.
#include <gdiplus.h>
#include <algorithm>
#include "document/brushes/esbrush.h"
#include "document/dimensions/esedge.h"
#include "document/dimensions/esedgegraphex.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

// Turns one working shape into scene resources: an optional pen, the brush's own resources, then
// the path. The working points supply the positions and the stored shape the types, so differing
// counts load nothing.
void etShapeEx::Load(elfPage* page, elfSubject* subject)
{
    etShape* shape = Shape();
    if (!page || !subject || !shape || (int)m_points.size() != shape->GetCount() || m_points.empty()) return;
    BYTE flags = 0;
    if (shape->m_crLine)
    {
        // Widths below 40 are raised to 40, so a stored width of 10 loads as 40 while 60 stays 60.
        // The low four style bits pass on as the dash.
        subject->Add(page, new elfPen(shape->m_crLine, (float)std::max<int>(shape->m_wLineWidth, 40), shape->m_wStyle & 0xF), 1);
        flags |= 1;
    }
    if (m_pBrush && m_pBrush->Load(page, subject, shape->GetBrushBright())) flags |= 2;
    // With neither pen nor fill, the path would show nothing.
    if (!flags) return;
    auto* path = new elfPathGeometry(flags);
    std::vector<BYTE> types(shape->GetTypes(), shape->GetTypes() + shape->GetCount());
    path->AddPathEx(m_points.data(), types.data(), (int)m_points.size(), (types.back() & 0x80) ? 1 : 0);
    subject->Add(page, path, 1);
}

void etGroupEx::Load(elfPage* page, elfSubject* subject)
{
    for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
        g->Load(page, subject);
}

void esEdge::OnLoad(elfPage* page, elfSubject* subject, esObject* para, int x, int y, esRole* role,
                    const std::function<void(elfSubject*, int, int, int, const Gdiplus::Matrix&)>& loadNumber)
{
    if (!m_pStyle || !page) return;
    // Fill rectangles must follow the current points before the brushes are loaded from them
    // below.
    if (m_bDirty)
    {
        UpdateFillRect();
        m_bDirty = 0;
    }
    Gdiplus::Matrix m;
    MakeDrawMatrix(m, x, y);
    elfSubject* parent = subject;
    if (role)
    {
        RECT area = GetOutsideRect(x, y);
        // If no subject comes back for the role, the decoration still loads, directly under the
        // caller's subject.
        if (elfSubject* own = page->NewSubj(para, parent, &area, 1, role)) parent = own;
    }
    // The bound stays in inside units, because the matrix set on the frame maps everything below
    // it to outside units.
    RECT bound = m_rcBound;
    elfSubject* frame = page->NewSubj(nullptr, parent, &bound, 1, nullptr);
    if (!frame) return;
    frame->SetMatrixA(m);
    etGroupEx::Load(page, frame);
    Gdiplus::Matrix number;
    number.Multiply(&m_NumMatrix, Gdiplus::MatrixOrderAppend);
    // Appended after the number matrix, so the shift counts in the style's units and is not scaled
    // by that matrix.
    if (m_nNumberShift) number.Translate((float)m_nNumberShift, 0.0f, Gdiplus::MatrixOrderAppend);
    const int s = m_pStyle->CalcBulletSpace((int)((double)m_nHeight * 1.41111111));
    // The box is centred on the bullet point: with x = 300 and s = 101 it starts at 300 - 50 =
    // 250.
    if (loadNumber) loadNumber(frame, m_pStyle->m_ptBullet.x - (s >> 1), m_pStyle->m_ptBullet.y, s, number);
}
