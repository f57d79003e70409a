// Placing a user symbol: the first drag places its first creation control, every later press and
// drag the next one; a click without a drag drops the symbol at its default size.
#include "document/shapes/esdrawingmodifier.h"

#include <windows.h>
#include <gdiplus.h>

#include <cassert>
#include <cstdlib>
#include <thread>

#include "base/zgeometry.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/epgeometry.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbase.h"
#include "document/segments/esseg.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esshapebase.h"

namespace
{
const int kSymbolStepEdit = 976;
const int kMsgLeftUp = 0x202;
const int kMsgRightUp = 0x205;
const WORD kTypeShapeGroup = 0x3008;
const WORD kTypeGroupRect = 0xB001;
// The level SearchUp answers with the canvas.
const UINT kSearchCanvas = 11;
// The status a symbol's first segment gets when a click placed it at its default size.
const BYTE kPlacedByClick = 255;

// Only one placement runs at a time, so its creation controls share one counter.
int g_nUserSymbolStep = 0;

#ifndef NDEBUG
void AssertPlacementThread()
{
    // The static is set by the first call, so whichever thread runs the first placement becomes
    // the owner for the life of the process, and later calls are compared with it. The unlocked
    // step counter relies on this.
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id() && "symbol placement runs on the UI thread only");
}
#else
void AssertPlacementThread() {}
#endif

esShapeGroup* AsSymbol(esShapeBase* shape)
{
    if (!shape || shape->type() != kTypeShapeGroup || !shape->isKindOf(esShapeGroup::ID())) return nullptr;
    return static_cast<esShapeGroup*>(shape);
}
} // namespace

// All four points start at the press, and the edit type stays 0 until usymbol_process loads a
// step. The canvas stays null when the search upwards from the symbol doesn't end at one.
esDrawingModifier::esDrawingModifier(esSnapManager* manager, esShapeBase* symbol)
{
    m_pActiveShape = symbol;
    m_ptPivot = m_ptViewOrg = m_ptStart = m_ptCurrent = manager->GetSnapPoint(0);
    esObject* canvas = symbol ? symbol->SearchUp(kSearchCanvas) : nullptr;
    m_pCanvas = canvas && canvas->isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(canvas) : nullptr;
    m_nIndex = 1;
}

void esDrawingModifier::usymbol_begin_process()
{
    // No snapshot is taken for a placement; the items are only notified. The 0 lets segments
    // registered for their vertices get the code as well as the matrix items.
    on_notify(ES_MATRIX_BEGIN, 0);
}

void esDrawingModifier::usymbol_end_process()
{
    // Must come before clear, which drops the items that are to be told to keep their state.
    on_notify(ES_MATRIX_KEEP, 0);
    clear();
}

int esDrawingModifier::usymbol_load_next_lines()
{
    AssertPlacementThread();
    // With two controls, the calls use steps 0 and 1 and answer 1; the third finds nothing at step
    // 2 and answers 0, which ends the placement.
    if (m_nEditType == 0)
    {
        g_nUserSymbolStep = 0;
        m_nEditType = kSymbolStepEdit;
    }
    else
        g_nUserSymbolStep++;

    esShapeGroup* symbol = AsSymbol(m_pActiveShape);
    if (!symbol) return 0;
    if (esSeg* ctrl = symbol->GetCreateCtrlObj(g_nUserSymbolStep, 1))
    {
        // Closes the previous step before anything new registers, because the clear inside it
        // would also drop the new items.
        usymbol_end_process();
        m_pSeg = ctrl;
        m_nIndex = ctrl->isKindOf(esCtrlPoint::ID()) ? static_cast<esCtrlPoint*>(ctrl)->GetPointIndex(1) : 1;
        if (ctrl->type() == ES_CTRL_GROUP_MOVE)
            symbol->LoadLines(this, 1);
        else
            ctrl->OnPreMovePoint(this, m_nIndex);
        // Only now are the step's items registered; notifying earlier would reach none of them.
        usymbol_begin_process();
        return 1;
    }
    if (g_nUserSymbolStep != 0) return 0;
    // A symbol without creation controls is sized by the drag of its first segment's point 1.
    m_pSeg = symbol->GetSeg();
    m_nIndex = 1;
    symbol->LoadLines(this, 1);
    usymbol_begin_process();
    return 1;
}

int esDrawingModifier::usymbol_process(esSnapManager* manager, UINT flags, int message)
{
    if (!m_pActiveShape)
    {
        usymbol_end_process();
        return 2;
    }
    if (message == kMsgRightUp || !AsSymbol(m_pActiveShape))
    {
        // Abandoned: the symbol was never handed to anything, so it goes here.
        usymbol_end_process();
        // The items were released above because they may point into the symbol. The member is
        // nulled so that GetActiveShape answers null and a further event ends at the first test
        // instead of using the deleted shape.
        esShapeBase* symbol = m_pActiveShape;
        m_pActiveShape = nullptr;
        m_pSeg = nullptr;
        if (symbol->GetParent()) symbol->Detach();
        delete symbol;
        return 2;
    }

    const POINT pt = manager->GetSnapPoint(0);
    if (m_nEditType == 0 || message == kMsgLeftUp)
    {
        if (m_nEditType == 0 && message == kMsgLeftUp)
        {
            const int range = (int)manager->GetRange();
            // Both distances must be strictly below the range: with a range of 5, an offset of (4,
            // 4) is a click, while (5, 0) loads the first step as a drag.
            if (std::abs(pt.x - m_ptStart.x) < range && std::abs(pt.y - m_ptStart.y) < range)
            {
                usymbol_end_process();
                if (esSeg* first = m_pActiveShape->GetSeg()) first->m_btExtra = kPlacedByClick;
                return 2;
            }
        }
        if (!usymbol_load_next_lines())
        {
            usymbol_end_process();
            return 2;
        }
    }

    if (!m_pSeg || (pt.x == m_ptCurrent.x && pt.y == m_ptCurrent.y)) return 0;
    m_ptCurrent = pt;

    if (m_pSeg->type() == ES_CTRL_GROUP_MOVE)
    {
        Gdiplus::Matrix offset;
        offset.Translate((Gdiplus::REAL)(pt.x - m_ptStart.x), (Gdiplus::REAL)(pt.y - m_ptStart.y));
        m_pActiveShape->AppendMatrix(&offset, nullptr);
        return 0;
    }

    Gdiplus::Matrix total;
    m_pSeg->GetTotalMatrixEx(&total);
    if (m_pSeg->type() == kTypeGroupRect)
    {
        // The result is held so that the manager's matrix is restored before returning.
        const int level = manager->Multiply(&total);
        const int result = m_pSeg->SetPointPos(manager, m_nIndex, flags, &m_matrix);
        manager->Restore(level);
        return result;
    }

    Gdiplus::PointF p((float)pt.x, (float)pt.y);
    // The pointer goes through the inverse into the segment's own coordinates: with a scale of 2
    // and a shift of 10, pointer 30 becomes 10. An identity or singular matrix skips this and the
    // mapping back below.
    const int transformed = !total.IsIdentity() && total.IsInvertible();
    if (transformed)
    {
        Gdiplus::Matrix inv;
        Gdiplus::REAL e[6];
        total.GetElements(e);
        inv.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        inv.Invert();
        inv.TransformPoints(&p, 1);
    }
    esObjCheck cascade;
    m_pSeg->MovePoint(zPoint(ptftopt(p)), m_nIndex, flags, &cascade);
    adjust_link_lines();

    // The point is read back because it may not have landed where the pointer asked; the manager
    // then gets its real place, mapped back through total.
    Gdiplus::PointF actual = pttoptf(m_pSeg->GetAcmePoint(m_nIndex));
    if (transformed) total.TransformPoints(&actual, 1);
    manager->ResetSnapPointPos(ptftopt(actual));
    return 1;
}
