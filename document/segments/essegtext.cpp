// The text segment: its defaults for new boxes, drawing and the show, hit tests, the property bag
// with undo, and storage.
#include "document/segments/essegtext.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esundofield.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

const WCHAR esSegText::classid_esSegText[] = u"esSegText";
ZOBJECT_IDENTITY(esSegText, esSegRect)

namespace
{
// The default text of a new box (a user-interface string).
const WORD kSegTextDefaultString = 2582;
// The flag byte of a new box: upright, centred both ways.
const BYTE kSegTextNewFlags = 0x58;

// Takes the two-bit values of GetHorzAlign and GetVertAlign; AlignOf folds them the same way for
// the scene.
Gdiplus::StringAlignment ToStringAlignment(int value)
{
    return value == 0 ? Gdiplus::StringAlignmentNear
                      : (value == 1 ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentFar);
}
} // namespace

esSegText::esSegText()
{
    m_wType = ES_SEG_TEXT;
}

esSegText::esSegText(zPoint pt) : esSegRect(pt, ES_SEG_TEXT)
{
    // 0x58 is 0x08 for upright, 0x10 for horizontal 1 and 0x40 for vertical 1. Bits 0-2, the
    // handle style, are 0. OnCreate replaces the whole byte with the default layout.
    m_btRectFlags = kSegTextNewFlags;
    const WCHAR* text = esHelper::LoadAppString(kSegTextDefaultString);
    // When the string can't be loaded the text stays empty, and Draw and Load then show no text.
    if (text) m_strText = text;
}

esSegText& esSegText::operator=(const esSegText& other)
{
    if (this == &other) return *this;
    // Without an exchanger no style index is mapped, so the font index below keeps its meaning
    // only under the same font sheet.
    esSegRect::CopyFrom(&other, nullptr);
    m_strText = other.m_strText;
    m_wFont = other.m_wFont;
    m_dwFillColor = other.m_dwFillColor;
    return *this;
}

// ---------------------------------------------------------------- creation and styles

void esSegText::OnCreate(esStyleSheet* sheet)
{
    m_btRectFlags = m_btDefStyle;
    m_dwFillColor = m_def_font.m_crBack;
    if (!sheet) return;
    // A clone is changed and entered, so the shared default font keeps its back colour. That
    // colour already went into m_dwFillColor, and the font in the sheet carries none.
    esFont* font = m_def_font.Clone();
    font->m_crBack = 0;
    const int index = sheet->GetIndex(font);
    // A negative index means the sheet gave no entry; the segment then keeps the font index it
    // had.
    if (index >= 0) m_wFont = (WORD)index;
}

void esSegText::CollectStyles(esStyleSheet* sheet) const
{
    if (sheet) sheet->CollectStyles(m_wFont, 1);
}

void esSegText::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegRect::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegText::ID())) return;
    const auto* from = static_cast<const esSegText*>(src);
    m_dwFillColor = from->m_dwFillColor;
    m_strText = from->m_strText;
    // The index counts in the source's font sheet, so a copy into another document needs the
    // exchanger to turn it into the matching index there.
    m_wFont = exchanger ? exchanger->GetFontIdx(from->m_wFont) : from->m_wFont;
}

int esSegText::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSegRect::IsEqual(other, sheet) || !other->isKindOf(esSegText::ID())) return 0;
    const auto* o = static_cast<const esSegText*>(other);
    // The lengths are compared first because std::equal reads as many characters from the other
    // text as this one has. The comparison is by character code, so upper and lower case differ.
    const int sameText = o->m_strText.GetLength() == m_strText.GetLength() &&
                         std::equal(m_strText.GetString(), m_strText.GetString() + m_strText.GetLength(),
                                    o->m_strText.GetString());
    // Fonts are compared by index, not by their attributes, so both segments are taken to use the
    // same sheet.
    return o->m_wFont == m_wFont && sameText && o->m_dwFillColor == m_dwFillColor ? 1 : 0;
}

// ---------------------------------------------------------------- storage and undo

void esSegText::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegRect::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The reading below must keep this order: font, text, fill. Changing it would make stored
        // documents unreadable.
        ar << m_wFont << m_strText << m_dwFillColor;
        return;
    }
    WORD font = ar.ReadWord();
    zwstr text;
    ar >> text;
    const DWORD fill = ar.ReadDWord();
    // Update changes the local index in place, so it has to run before the index is put into
    // m_wFont.
    if (sheet) sheet->esUseInfo::Update(font);
    m_wFont = font;
    m_strText = text;
    m_dwFillColor = fill;
    SetModifiedFlags(0);
}

void esSegText::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_PROP_SEGTEXT_TEXT)
    {
        // The current text is written out before the recorded one replaces it, so the same step
        // can be reversed. The other branch makes the same exchange for the font index, fill
        // colour and flag byte; a code that none of them handles goes to the rectangle.
        out << code << m_strText;
        zwstr text;
        in >> text;
        m_strText = text;
    }
    else if (!esSwapUndoSlots(code, out, in, esSlot(ES_PROP_SEGTEXT_FACE, m_wFont),
                              esSlot(ES_PROP_SEGTEXT_FILL, m_dwFillColor),
                              esSlot(ES_UNDO_SEGTEXT_FLAGS, m_btRectFlags)))
    {
        esSegRect::Undo(code, out, in);
        return;
    }
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- the property bag

void esSegText::LoadProp(esPropManager* manager, DWORD flags)
{
    esSegRect::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_SEGTEXT, nullptr);
    esStyleSheet* sheet = manager->GetSheet();
    // When the sheet or font is missing, the four font items are left out of the group, while
    // layout, text and fill are still listed.
    if (esFont* font = sheet ? sheet->GetFont(m_wFont, 1) : nullptr)
    {
        group->AddItem(ES_PROP_SEGTEXT_FACE, (int)font->m_wFontID);
        group->AddItem(ES_PROP_SEGTEXT_SIZE, font->m_nHeight);
        group->AddItem(ES_PROP_SEGTEXT_COLOR, font->m_crColor);
        group->AddItem(ES_PROP_SEGTEXT_STYLE, font->m_dwFlags);
    }
    group->AddItem(ES_PROP_SEGTEXT_UPRIGHT, IsUpright());
    group->AddItem(ES_PROP_SEGTEXT_HALIGN, GetHorzAlign());
    group->AddItem(ES_PROP_SEGTEXT_VALIGN, GetVertAlign());
    group->AddItem(ES_PROP_SEGTEXT_TEXT, m_strText);
    group->AddItem(ES_PROP_SEGTEXT_FILL, m_dwFillColor);
}

void esSegText::SaveProp(esPropManager* manager, DWORD flags)
{
    esSegRect::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_SEGTEXT) : nullptr;
    if (!group) return;
    int changed = 0;
    esStyleSheet* sheet = manager->GetSheet();
    if (esFont* current = sheet ? sheet->GetFont(m_wFont, 1) : nullptr)
    {
        // The font in the sheet may be used by other objects, so the changes go into a clone. The
        // segment then moves to the index of the changed font and the old entry stays as it was.
        std::unique_ptr<esFont> clone(current->Clone());
        if (esPropItem* item = esModifiedItem(group, ES_PROP_SEGTEXT_FACE))
            clone->m_wFontID = (WORD)item->GetIntValue();
        if (esPropItem* item = esModifiedItem(group, ES_PROP_SEGTEXT_STYLE))
            clone->m_dwFlags = item->GetDWordValue();
        if (esPropItem* item = esModifiedItem(group, ES_PROP_SEGTEXT_SIZE))
            clone->m_nHeight = item->GetIntValue();
        if (esPropItem* item = esModifiedItem(group, ES_PROP_SEGTEXT_COLOR))
            clone->SetColor(item->GetDWordValue());
        // If the modified items add up to the same font, nothing is entered into the sheet and the
        // clone is freed here.
        if (!clone->IsEqual(current))
        {
            // The release hands the clone to the sheet, so it must not be used or deleted
            // afterwards.
            const int index = sheet->GetIndex(clone.release());
            if (index >= 0 && (WORD)index != m_wFont)
            {
                // The font index is all the segment stores of its font, so this one record takes
                // back a change of face, size, style and colour together.
                if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_PROP_SEGTEXT_FACE, m_wFont);
                m_wFont = (WORD)index;
                changed = 1;
            }
        }
    }
    const BYTE old = m_btRectFlags;
    // The layout items are gathered in one byte, so several changes at once need a single undo
    // record. Bits 0-2 pass through untouched.
    BYTE next = old;
    if (esPropItem* item = group->Find(ES_PROP_SEGTEXT_UPRIGHT); item && item->IsModified())
        next = (BYTE)(item->GetIntValue() ? (next | 0x08) : (next & ~0x08));
    // The field is cleared before the new value goes in. From 0x58, horizontal 2 gives 0x48 | 0x20
    // = 0x68. The mask with 3 keeps a larger number from spilling into the vertical bits.
    if (esPropItem* item = group->Find(ES_PROP_SEGTEXT_HALIGN); item && item->IsModified())
        next = (BYTE)((next & ~0x30) | ((item->GetIntValue() & 3) << 4));
    // From 0x58, vertical 0 clears bit 6 and leaves 0x18.
    if (esPropItem* item = group->Find(ES_PROP_SEGTEXT_VALIGN); item && item->IsModified())
        next = (BYTE)((next & ~0xC0) | ((item->GetIntValue() & 3) << 6));
    if (next != old)
    {
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Byte(this, ES_UNDO_SEGTEXT_FLAGS, old);
        m_btRectFlags = next;
        changed = 1;
    }
    changed |= esUndo::CheckWrite(this, m_dwFillColor, group->Find(ES_PROP_SEGTEXT_FILL), 1);
    changed |= esUndo::CheckWrite(this, m_strText, group->Find(ES_PROP_SEGTEXT_TEXT));
    if (changed) SetModifiedFlags(0);
}

// ---------------------------------------------------------------- hit tests

int esSegText::HitTest(esHitTest* test, int)
{
    if (!test) return 0;
    // The outline points are built on demand, and the hit test needs them.
    if (!m_pPts) Build(0);
    return HitOutlineOrInside(test, [] { return ES_HIT_SEGTEXT_INSIDE; });
}

// ---------------------------------------------------------------- drawing and the show

zRect esSegText::GetUprightRect() const
{
    // GetSolidRect is not const, hence the cast; the drawing and the scene both take their upright
    // box from here.
    return const_cast<esSegText*>(this)->GetSolidRect(1);
}

void esSegText::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || m_nVertex < 2) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    esFont* font = sheet ? sheet->GetFont(m_wFont, 1) : nullptr;
    POINT* pts = get_safe_points(m);
    if (!pts) return;
    // The path wants GDI+ points, so the transformed POINTs are copied one by one.
    std::vector<Gdiplus::Point> points((size_t)m_nPts);
    for (int i = 0; i < m_nPts; i++) points[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    eg_graphics::egPath path(points.data(), m_pTypes, m_nPts);
    // Closing the figures makes the pen stroke the side between the last point and the first.
    path.CloseAllFigures();
    if (m_dwFillColor)
    {
        eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeBrushColor(m_dwFillColor, 255)));
        g->FillPath(&brush, &path);
    }
    if (dp && dp->pen && dp->pen->IsVisible())
    {
        std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
        if (pen) g->DrawPath(pen.get(), &path);
    }
    // Without text or a font the box itself has still been filled and outlined above.
    if (m_strText.IsEmpty() || !font) return;
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    eg_graphics::egSolidBrush textBrush(Gdiplus::Color(render->MakeSolidColor(font->m_crColor, 255)));
    eg_graphics::egFont textFont(&lf);
    Gdiplus::StringFormat format;
    format.SetAlignment(ToStringAlignment(GetHorzAlign()));
    format.SetLineAlignment(ToStringAlignment(GetVertAlign()));
    // Turned text changes the graphics' transform, so the state is saved here and restored after
    // the text. Otherwise later drawing would be turned too.
    const UINT state = g->Save();
    // A tenth of the font height: -400 gives 40. The absolute value is needed because a LOGFONT
    // height may be negative.
    const int margin = std::abs((int)lf.lfHeight) / 10;
    RECT r;
    if (IsUpright())
    {
        r = GetUprightRect();
        Gdiplus::Matrix back;
        // The box is in page coordinates and must be taken to the drawing's. Without m the
        // graphics supplies the matrix, and if that is null the box is used as it is.
        const Gdiplus::Matrix* through = m ? m : g->GobackToDrawPoint(back);
        if (through) epTransfromRect(&r, through);
        r.left -= margin;
        r.top -= margin;
        r.right += margin;
        r.bottom += margin;
    }
    else
    {
        Gdiplus::Matrix M;
        // The order matters: points go through the segment's own matrix first, then through m, and
        // the prepend below puts both ahead of the transform already in the graphics. The stored
        // corners can then be used unturned.
        M.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
        if (m) M.Multiply(m, Gdiplus::MatrixOrderAppend);
        g->MultiplyTransform(&M, Gdiplus::MatrixOrderPrepend);
        r = RECT{m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y};
    }
    // The top moves down by the margin while the height stays that of r. For an upright box from
    // 100 to 500 with margin 40, r runs from 60 to 540, so the text starts at 100 with a height of
    // 480.
    const Gdiplus::RectF layout((float)r.left, (float)(r.top + margin), (float)(r.right - r.left),
                                (float)(r.bottom - r.top));
    g->DrawString(m_strText.GetString(), m_strText.GetLength(), &textFont, layout, &format, &textBrush);
    g->Restore(state);
}

void esSegText::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!subject || m_nVertex < 2) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    // Bit 1 means filled and bit 0 stroked. With neither set no geometry is added, and the text
    // may still follow.
    BYTE mode = 0;
    if (m_dwFillColor)
    {
        subject->Add(page, new elfSolidBrush(m_dwFillColor), 1);
        mode |= 2;
    }
    // An invisible pen strokes nothing: it brings no outline.
    if (dp && dp->pen && dp->pen->IsVisible() && subject->AddPen(page, dp->pen, 1)) mode |= 1;
    if (mode)
    {
        auto* geometry = new elfPathGeometry(mode);
        geometry->AddPolygon(m_pPts, m_nPts);
        subject->Add(page, geometry, 1);
    }
    if (m_strText.IsEmpty()) return;
    // The font sheet comes from the page, so without a page the scene gets the box but no text.
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    esFont* font = sheet ? sheet->GetFont(m_wFont, 1) : nullptr;
    if (!font) return;
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    subject->Add(page, new elfFont(&lf), 1);
    // Horizontal goes in the low four bits and vertical in the high four: centred across and far
    // down gives 1 | (2 << 4) = 0x21.
    const BYTE align = (BYTE)(AlignOf(GetHorzAlign()) | (AlignOf(GetVertAlign()) << 4));
    RECT r;
    if (IsUpright())
    {
        r = GetUprightRect();
        Gdiplus::Matrix total;
        GetTotalMatrix(&total, 0, 1);
        // The box is taken to its place on the page, and the subject gets the inverse matrix with
        // it. The inverse cancels the turning of the segment and its parents, which keeps the text
        // upright. A matrix without an inverse can't be cancelled, so the box then stays
        // untransformed.
        if (total.IsInvertible())
        {
            epTransfromRect(&r, &total);
            total.Invert();
            subject->SetRectB(&r, &total);
        }
    }
    else
    {
        r = RECT{m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y};
        // Turned text keeps the stored corners and lets the segment's matrix turn them.
        subject->SetRectB(&r, &m_matrix);
    }
    auto* string = new elfString(reinterpret_cast<const WORD*>(m_strText.GetString()), m_strText.GetLength(), &r, align);
    // The colour is set on the string because elfFont is built from the LOGFONT alone, which holds
    // none.
    string->SetTextColor(font->m_crColor);
    subject->Add(page, string, 1);
}
