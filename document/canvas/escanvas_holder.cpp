// Placeholders on canvases: the video placeholder a command fills, the baseline of a single
// formula or picture holder, the icons of empty placeholders in the click test, holders arriving
// by paste, and fitting a page's placeholders to its layout page's.
#include <algorithm>
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeholder.h"
#include "document/text/esformulabox.h"

namespace
{
// A drawing page: its canvases show the placeholders' icons.
const WORD kGraphicPageCode = 0x2002;
// A background page: its placeholders are the layout others are made from.
const WORD kBackgroundPageCode = 0x20A0;
// The hold-type kind of a video placeholder.
const DWORD kVideoKind = 0x2000;
// The hold word of the page's content placeholder.
const DWORD kContentPlaceholder = 2;
// The text object of a formula box.
const WORD kFormulaTextCode = 0x105;

// Null is accepted and gives null, so callers can pass a shape straight in and test just the
// result.
esShapeHolder* AsHolder(esShapeBase* s)
{
    return s && s->Is(ES_TYPE_SHAPE_HOLDER) && s->isKindOf(esShapeHolder::ID()) ? static_cast<esShapeHolder*>(s)
                                                                                : nullptr;
}

// Cells of 100 x 100 units in the rectangle.
long Cells(const RECT& r)
{
    // Each side is cut to whole hundreds before multiplying: 250 by 199 gives 2 * 1 = 2, and a
    // side under 100 gives 0.
    return (long)((r.right - r.left) / 100) * (long)((r.bottom - r.top) / 100);
}
} // namespace

// ================================================================ the canvas

esShapeHolder* esCanvas::FindVideoPlaceHolder()
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        esShapeHolder* holder = AsHolder(s);
        // The kind is tested as a bit, so a placeholder that also takes other kinds qualifies; the
        // first in child order wins.
        if (holder && holder->IsPlaceHolder() && (holder->GetHoldWord() & kVideoKind)) return holder;
    }
    return nullptr;
}

int esCanvas::IsOnBackground() const
{
    // The search covers the ancestors and leaves out the canvas itself.
    for (esObject* o = GetParent(); o; o = o->GetParent())
        if (o->Is(kBackgroundPageCode)) return 1;
    return 0;
}

int esCanvas::KeepPastedHolder(esShapeBase* shape)
{
    esShapeHolder* holder = AsHolder(shape);
    // A shape that is no holder is kept as it is; for a holder, NormalObject decides, told whether
    // the canvas is on a background page.
    return holder ? holder->NormalObject(IsOnBackground()) : 1;
}

// Returns 1 with every output filled. On 0, base, w and h are untouched, though seg may already be
// set.
int esCanvas::HolderBaseline(esShapeBase* shape, int& base, int& w, int& h, esSeg*& seg)
{
    if (!AsHolder(shape)) return 0;
    seg = shape->GetSeg();
    if (!seg) return 0;
    if (seg->isKindOf(esSegFormulaBox::ID()))
    {
        esFormulaBox* formula = static_cast<esSegFormulaBox*>(seg)->GetFormula();
        if (!formula || !formula->Is(kFormulaTextCode)) return 0;
        base = formula->m_nAscent;
        w = formula->m_nWidth;
        h = formula->Height();
        return 1;
    }
    if (seg->Is(ES_SEG_HOLDER_IMAGE) && seg->isKindOf(esSegImage::ID()))
    {
        base = static_cast<esSegImage*>(seg)->GetBaseLine();
        const zRect box = static_cast<esSegRect*>(seg)->GetRect();
        w = box.Width();
        h = box.Height();
        return 1;
    }
    return 0;
}

int esCanvas::HolderBoxDesc(esShapeBase* shape, int flag)
{
    int base = 0, w = 0, h = 0;
    esSeg* seg = nullptr;
    // -1 marks a shape without a baseline, since 0 could be a real descent.
    if (!HolderBaseline(shape, base, w, h, seg)) return -1;
    return esBoxDescent(this, shape, seg, w, h, base, flag);
}

int esCanvas::IsHolderMode() const
{
    // The page is the canvas's grandparent, with the canvas list between them; if either is absent
    // the answer is 0.
    const esObject* list = GetParent();
    const esObject* page = list ? list->GetParent() : nullptr;
    return page && page->Is(kGraphicPageCode) ? 1 : 0;
}

int esCanvas::HitTestHolderIcons(esShapeBase* shape, esHitTest* test)
{
    if (!shape->IsPlaceHolder()) return 0;
    esSeg* seg = shape->GetSeg();
    if (!seg->isKindOf(esSegPlaceHolder::ID())) return 0;
    // A 0 from here lets HitTestObjClick go on to the same shape's body.
    return static_cast<esSegPlaceHolder*>(seg)->HitTestHolders(test);
}

// ================================================================ the page's canvases

esShapeHolder* esCanvasList::GetContentPlaceObj(RECT* rect)
{
    if (!m_pFirst || !rect) return nullptr;
    // A holder has to cover more than half the cells of the given rectangle. For 2000 by 1000 that
    // is 200 cells, so one of 1000 by 1000 (100 cells) is refused and one of 1100 by 1000 (110) is
    // taken. Each match raises the bar, so the largest wins, and the rectangle takes its bounds.
    long best = Cells(*rect) / 2;
    esShapeHolder* found = nullptr;
    for (esShapeBase* s = m_pFirst->GetFirstChild(); s; s = s->GetNext())
    {
        esShapeHolder* holder = AsHolder(s);
        // The whole word must match, so a holder with further bits set is passed over.
        if (!holder || holder->GetHoldWord() != kContentPlaceholder) continue;
        const zRect& solid = holder->GetSolidRect(1);
        const long score = Cells(solid);
        if (score <= best) continue;
        best = score;
        found = holder;
        *rect = solid;
    }
    return found;
}

// Returns 1 once one holder of the page has been moved to the layout placeholder's place, and 0
// when none fits, which lets UpdatePlaceholders make a new one.
int esCanvasList::ApplyPalceHolder(esShapeHolder* layout)
{
    esCanvas* page = m_pFirst;
    const DWORD word = layout->GetHoldWord();
    // Filled holders that share a kind with the layout's first, then empty ones of its identity.
    for (esShapeBase* s = page->GetFirstChild(); s; s = s->GetNext())
    {
        esShapeHolder* holder = AsHolder(s);
        // One shared kind bit is enough here. Holders marked as foreground are left out, so those
        // made in this pass are not claimed by the next layout placeholder.
        if (!holder || (holder->GetHoldWord() & ES_HOLD_FOREGROUND) || !(holder->GetHoldWord() & word)) continue;
        if (!holder->GetSeg() || holder->GetSeg()->Is(ES_SEG_HOLDER_PROMPT)) continue;
        holder->ResetPlace(layout);
        return 1;
    }
    for (esShapeBase* s = page->GetFirstChild(); s; s = s->GetNext())
    {
        esShapeHolder* holder = AsHolder(s);
        if (!holder || !holder->IsPlaceHolder() || (holder->GetHoldWord() & ES_HOLD_FOREGROUND)) continue;
        // The top four bits are masked off, and the rest has to equal the layout's word exactly.
        if ((holder->GetHoldWord() & 0x0FFFFFFF) != word) continue;
        holder->ResetPlace(layout);
        return 1;
    }
    return 0;
}

void esCanvasList::UpdatePlaceholders(esCanvas* layout, RECT* rect, esStyleSheet* sheet)
{
    esCanvas* page = m_pFirst;
    if (!page || !layout) return;
    // Noted before the loop, because the first insertion fills the page and would otherwise stop
    // the remaining placeholders from being made.
    const int pageEmpty = page->GetFirstChild() ? 0 : 1;
    esShapeHolder* lastInserted = nullptr;
    for (esShapeBase* s = layout->GetFirstChild(); s; s = s->GetNext())
    {
        esShapeHolder* master = AsHolder(s);
        if (!master || !master->IsPlaceHolder()) continue;
        if (rect)
        {
            // With a rectangle given, layout placeholders that intersect it are skipped.
            if (zRect::IsIntersectRect(&master->GetSolidRect(1), rect)) continue;
        }
        // Existing holders are matched first; new ones are made only on a page that began empty.
        if (ApplyPalceHolder(master) || !pageEmpty) continue;
        esShapeHolder* made = master->CreateForeHolder(sheet);
        if (!made) continue;
        // The mark protects the new holder from ApplyPalceHolder and from the clean-up loop, which
        // deletes unmarked prompts.
        made->SetHoldWord(made->GetHoldWord() | ES_HOLD_FOREGROUND, nullptr);
        // Inserting after the previous one keeps the layout's stacking order.
        page->Insert(made, lastInserted, 1);
        lastInserted = made;
        page->SetModifiedFlags(0);
        if (esObject::m_pUndo) made->SetUnAddInfo();
    }
    // The pass's marks come off; empty placeholders the layout no longer has go.
    for (esShapeBase* s = page->GetFirstChild(); s;)
    {
        // Fetched before the body, which may delete s.
        esShapeBase* next = s->GetNext();
        esShapeHolder* holder = AsHolder(s);
        if (holder && holder->GetSeg())
        {
            const DWORD word = holder->GetHoldWord();
            // The mark is tested before the prompt, so a marked empty placeholder loses its mark
            // and stays.
            if (word & ES_HOLD_FOREGROUND)
                holder->SetHoldWord(word & ~ES_HOLD_FOREGROUND, nullptr);
            else if (holder->GetSeg()->Is(ES_SEG_HOLDER_PROMPT))
            {
                // Undo information is taken while the holder is still linked in its place.
                if (esObject::m_pUndo) holder->SetUnDelInfo();
                // The active shape is cleared before the delete, or the canvas would keep a
                // pointer to a freed holder.
                if (page->GetActive() == holder) page->SetActive(nullptr);
                page->Unlink(holder);
                delete holder;
                page->SetModifiedFlags(0);
            }
            else if (word & ES_HOLD_PLACED)
                holder->SetHoldWord(word & ~ES_HOLD_PLACED, esObject::m_pUndo);
        }
        s = next;
    }
}
