// The text box segment: the content box's creation, layout in the rectangle, drawing in the
// segment's space, hit kinds, handle moves on the box's bounds, the scene and the stored form.
#include "document/segments/essegtextbox.h"

#include <memory>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegmatrix.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/estextbox.h"
#include "graphics/render/eggraphics.h"

// Holds one owned content box and lets its bounds stand for the segment's visible shape. Build
// lays out a changed box and turns its bounds into the outline; drawing, hit tests, the scene and
// handle moves read the same bounds. Changes travel back as flags: code that moves the corners
// marks the boxes, and the next Build lays them out again, so bounds read before a Build may be
// stale. Without a content box, most of the work falls back to the holder or rectangle code.
const WCHAR esSegTextBox::classid_esSegTextBox[] = u"esSegTextBox";

esSegTextBox::~esSegTextBox()
{
    delete m_pTextBox;
}

ZOBJECT_IDENTITY(esSegTextBox, esSegHolder)

void esSegTextBox::SetTextBox(esTextBox* box)
{
    // Setting the box already held must stop here, because the next line would delete the box that
    // is about to be kept.
    if (box == m_pTextBox) return;
    delete m_pTextBox;
    m_pTextBox = box;
    // Null is accepted: the old box is gone and the segment goes on without a content box.
    if (box) box->SetParent(this);
    SetModifiedFlags(0);
}

void esSegTextBox::MarkBoxes()
{
    if (m_pTextBox) m_pTextBox->SetModifiedFlags(0);
    if (m_pHolderBox) m_pHolderBox->SetModifiedFlags(0);
}

// ---------------------------------------------------------------- creation

void esSegTextBox::OnCreate(esStyleSheet* sheet)
{
    // A box already present is kept, so a second call does not reset its kind.
    if (m_pTextBox) return;
    BYTE kind = 0;
    // The low byte alone is the kind, and 0 means no text. Hold type 0x0102 gives kind 2; 0x0100
    // gives 0, so the placeholder gets no box. A parent that is no esShapeHolder also leaves 0.
    if (m_wType == ES_SEG_HOLDER_PROMPT)
        if (auto* shape = dynamic_cast<esShapeHolder*>(GetParent())) kind = (BYTE)(shape->GetHoldType() & 0xFF);
    if (m_wType == ES_SEG_TEXTBOX || kind != 0) CreateTextBox(sheet, kind);
}

void esSegTextBox::CreateTextBox(esStyleSheet* sheet, BYTE kind)
{
    // An existing box is kept and set up again in place, so pointers taken from GetTextBox stay
    // valid.
    if (!m_pTextBox)
    {
        m_pTextBox = new esTextBox();
        m_pTextBox->SetParent(this);
    }
    m_pTextBox->SetKind(kind);
    m_pTextBox->Initialize(GetRect(), sheet);
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- styles, copies, messages

void esSegTextBox::CollectStyles(esStyleSheet* sheet) const
{
    esSegHolder::CollectStyles(sheet);
    if (m_pTextBox) m_pTextBox->CollectStyles(sheet, 255);
}

void esSegTextBox::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegHolder::CopyFrom(src, exchanger);
    // A source of another class gives its holder part alone and leaves the content box here
    // untouched. Copying onto itself stops too, since ReplaceBox would get one box as both target
    // and source.
    if (!src || src == this || !src->isKindOf(esSegTextBox::ID())) return;
    ReplaceBox(m_pTextBox, static_cast<const esSegTextBox*>(src)->m_pTextBox, exchanger);
}

int esSegTextBox::OnMessage(esMessage* msg, DWORD pass)
{
    // The box's answer decides the flag and nothing else; the value returned is the segment's own.
    if (m_pTextBox && m_pTextBox->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esSeg::OnMessage(msg, pass);
}

void* esSegTextBox::Undata(WORD& code, void* data, int& size)
{
    MarkBoxes();
    return esSeg::Undata(code, data, size);
}

void esSegTextBox::ResetObjectPostion(tag_HOLDERPOSITION* pos, esUndo* undo)
{
    esSegHolder::ResetObjectPostion(pos, undo);
    // The flag is read after the holder's step, so a segment that stands unchanged keeps its
    // layout.
    if (IsModified()) MarkBoxes();
}

void esSegTextBox::unMPSave(zArchive& ar)
{
    // Without a content box there is nothing to lay out again, and nothing was recorded.
    if (!m_pTextBox) return;
    // Storing and loading must find the same state of the content box: if it existed for one and
    // not the other, the snapshot would be skipped on one side and the archive would run out of
    // step.
    if (ar.IsStoring())
    {
        esSegRect::unMPSave(ar);
        return;
    }
    // A moved archive position is the sign that the base read a snapshot. If it is the same before
    // and after, the corners were not touched and the layout stays valid.
    const LONG before = ar.GetPosition();
    esSegRect::unMPSave(ar);
    if (ar.GetPosition() != before && m_pTextBox) m_pTextBox->SetModifiedFlags(0);
}

// ---------------------------------------------------------------- outline and handles

void esSegTextBox::Build(int flag)
{
    if (!m_pTextBox || flag)
    {
        esSegRect::Build(flag);
        return;
    }
    // Layout comes before GetBounds because the text can make the box taller than the rectangle.
    if (m_pTextBox->IsModified()) m_pTextBox->RecalcLayout(0, 0);
    if (m_pHolderBox && m_pHolderBox->IsModified()) m_pHolderBox->RecalcLayout(0, 0);
    const RECT b = m_pTextBox->GetBounds();
    // The fifth point repeats the first to close the outline.
    POINT* five = new POINT[5]{{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
    SetPtInfo(five, nullptr, 5, 1, 1);
}

void esSegTextBox::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check)
{
    if (!m_pTextBox || m_nVertex < 2)
    {
        esSegHolder::MovePoint(pt, handle, flags, check);
        return;
    }
    const RECT b = m_pTextBox->GetBounds();
    // The drag starts from what the user sees. If the stored corners are 100 high and the text has
    // stretched the box to 140, the handle moves the edge at 140.
    POINT r[2] = {{b.left, b.top}, {b.right, b.bottom}};
    // The bounds are in the segment's own space, so the mouse point is inverted into it first.
    MovePointForFree(r, Invert(POINT{pt.x, pt.y}), handle, flags);
    TakeHandleCorners(m_pVertex, r, handle);
    ResetLockedScale();
    MarkBoxes();
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- drawing, hits, scene

void esSegTextBox::DrawContent(esRender* render, esTextBox* box, const Gdiplus::Matrix* m, int hint)
{
    if (!render || !box) return;
    // Bounds are read below, so a pending layout has to be done now.
    if ((m_pTextBox && m_pTextBox->IsModified()) || !m_pPts) Build(0);
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const UINT state = g->Save();
    Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
    // Prepending makes the combined matrix act on the box's points before the transform already
    // set on the graphics.
    g->MultiplyTransform(&combined, Gdiplus::MatrixOrderPrepend);
    // The content box's bounds serve even when the prompt is drawn; the drawn box's own are used
    // when there is no content box.
    RECT area = (m_pTextBox ? m_pTextBox : box)->GetBounds();
    RECT* old = render->GetPageRect();
    // The render is given the address of a local, so the old rectangle must be put back before
    // this function returns.
    render->SetPageRect(&area);
    box->OnDraw(render, hint);
    render->SetPageRect(old);
    g->Restore(state);
}

void esSegTextBox::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    // The content is drawn first, so what the holder draws lies over it.
    if (m_pTextBox) DrawContent(render, m_pTextBox, m, 0);
    esSegHolder::Draw(render, dp, m);
}

int esSegTextBox::HitTest(esHitTest* test, int flag)
{
    return HitOutlineOrInside(test, [&]() -> int {
        esTextBox* box = m_pTextBox;
        // An empty placeholder answers for its prompt, even when it has no content box.
        if (m_wType == ES_SEG_HOLDER_PROMPT && m_pHolderBox) box = m_pHolderBox;
        if (!box) return ES_HIT_INSIDE;
        if (flag != 0) return ES_HIT_TEXTBOX;
        // The box tests in its own space, so the point is taken through the segment's matrix.
        const POINT local = test->get_point(&m_matrix);
        return box->HitTest(zPoint(local.x, local.y)) ? ES_HIT_TEXTAREA : ES_HIT_TEXTBOX;
    });
}

void esSegTextBox::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    // Without a content box only the frame goes into the scene.
    if (!m_pTextBox)
    {
        esSegHolder::Load(page, subject, dp);
        return;
    }
    if (!subject) return;
    if (m_pTextBox->IsModified() || !m_pPts) Build(0);
    const RECT r = m_pTextBox->GetBounds();
    subject->SetRectB(&r, &m_matrix);
    if (page)
    {
        // The box's lines load inside its own rectangle; the page's part is put back after.
        const RECT saved = page->GetLoadRect();
        page->SetLoadContext(&r, page->GetLoadPageID(), page->GetLoadPageNumber(),
                             page->GetLoadNumberResult());
        m_pTextBox->Load(page, subject);
        page->SetLoadContext(&saved, page->GetLoadPageID(), page->GetLoadPageNumber(),
                             page->GetLoadNumberResult());
    }
    else
        m_pTextBox->Load(page, subject);
    // The text is already in the scene here; a null dp or a refused pen leaves out the frame
    // alone.
    if (!dp || !subject->AddPen(page, dp->pen, 1)) return;
    auto* geometry = new elfSimpleGeometry(1);
    geometry->AddRectangle(&r);
    subject->Add(page, geometry, 1);
}

// ---------------------------------------------------------------- stored form

void esSegTextBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegHolder::Serialize(ar, sheet, flags);
    // Kept for the comparison below and not followed, since loading may have replaced the box.
    const esTextBox* before = m_pTextBox;
    SerializeBox(ar, sheet, flags, m_pTextBox);
    if (!ar.IsStoring() && m_pTextBox != before) SetModifiedFlags(0);
}

int esSegTextBox::EnumParagraphsOf(esObject* seg, esStyleSheet* sheet, const std::function<int(esPara*)>& fn,
                                   DWORD flags)
{
    // Tables held by a segment come with the table segment; text boxes carry paragraphs now.
    if (!seg || !seg->Is(ES_SEG_TEXTBOX, ES_SEG_PLACEHOLDER_FILLED) || !seg->isKindOf(esSegTextBox::ID())) return 0;
    // The cast relies on both tests above, type code and class. An empty placeholder fails the
    // first, so its prompt is not counted as text.
    esTextBox* box = static_cast<esSegTextBox*>(seg)->GetTextBox();
    return box ? box->EnumParagraphs(sheet, fn, flags) : 0;
}
