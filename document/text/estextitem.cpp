// The base of the formula templates: child boxes, their stored form and copies, and the walks
// over every box and line.
#include "document/text/estextitem.h"
#include <cstdlib>
#include "document/core/esundo.h"
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/text/escaret.h"
#include "document/text/escaretkeeper.h"
#include "document/text/estextsearch.h"
#include "document/formula/esbezierbox.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/core/esrender.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "document/import/mtarchive.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

const WCHAR esTextItem::classid_esTextItem[] = u"esTextItem";
ZOBJECT_IDENTITY(esTextItem, esCharEx)

// The most boxes an item holds: the stored count is a byte.
static const int kMaxItemBoxes = 255;

esTextItem::~esTextItem()
{
    RemoveAllItems();
    delete m_pBezierBox;
}

esEquBox* esTextItem::GetBox(int index) const
{
    return box(index);
}

esEquBox* esTextItem::Next(const esEquBox* b) const
{
    for (int i = 0; i + 1 < m_nBoxCount; i++)
        if (m_ppBoxes[i] == b) return m_ppBoxes[i + 1];
    return nullptr;
}

esEquBox* esTextItem::Back(const esEquBox* b) const
{
    for (int i = 1; i < m_nBoxCount; i++)
        if (m_ppBoxes[i] == b) return m_ppBoxes[i - 1];
    return nullptr;
}

int esTextItem::GetBoxIndex(const esEquBox* b) const
{
    for (int i = 0; i < m_nBoxCount; i++)
        if (m_ppBoxes[i] == b) return i;
    return 0;
}

ePos esTextItem::begin() const
{
    return m_nBoxCount ? m_ppBoxes[0]->begin() : ePos();
}

int esTextItem::AppendBox(esEquBox* b)
{
    if (m_nBoxCount >= kMaxItemBoxes) return 0;
    esEquBox** grown = new esEquBox*[m_nBoxCount + 1];
    for (int i = 0; i < m_nBoxCount; i++) grown[i] = m_ppBoxes[i];
    grown[m_nBoxCount] = b;
    delete[] m_ppBoxes;
    m_ppBoxes = grown;
    m_nBoxCount++;
    b->SetParent(this);
    return 1;
}

void esTextItem::TakeOverFrom(esTextItem* old, int index)
{
    if (!old || old == this) return;
    m_nID = old->m_nID;
    m_pParent = old->m_pParent;
    m_nPos = old->m_nPos;
    m_wFont = old->m_wFont;
    esEquBox* kept = old->box(index);
    if (kept)
    {
        for (int i = 0; i < old->m_nBoxCount; i++)
            if (old->m_ppBoxes[i] == kept) old->m_ppBoxes[i] = nullptr;
        if (!AppendBox(kept)) delete kept;
    }
    for (int i = 0; i < old->m_nBoxCount; i++) delete old->m_ppBoxes[i];
    delete[] old->m_ppBoxes;
    old->m_ppBoxes = nullptr;
    old->m_nBoxCount = 0;
}

void esTextItem::AddChild(int count, WORD boxFlags)
{
    RemoveAllItems();
    if (count > kMaxItemBoxes) count = kMaxItemBoxes;
    for (int i = 0; i < count; i++)
    {
        esEquBox* b = new esEquBox();
        b->SetFlags(boxFlags);
        AppendBox(b);
        b->AddLines(1);
    }
}

void esTextItem::AddChildrenFromBox(esEquBox* source, WORD boxFlags)
{
    if (!source) return;
    while (esTextLine* line = source->GetFirst())
    {
        if (m_nBoxCount >= kMaxItemBoxes) break;
        source->DetachLines(line, line);
        esEquBox* b = new esEquBox();
        b->SetFlags(boxFlags);
        AppendBox(b);
        b->Append(line);
    }
}

void esTextItem::RemoveAllItems()
{
    for (int i = 0; i < m_nBoxCount; i++) delete m_ppBoxes[i];
    delete[] m_ppBoxes;
    m_ppBoxes = nullptr;
    m_nBoxCount = 0;
}

// ---------------------------------------------------------------- whole-item services

void esTextItem::SetModifiedFlagsDown()
{
    if (IsModified()) return;
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->SetModifiedFlagsDown();
    SetModifiedFlags(0);
}

void esTextItem::Relayout()
{
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Relayout();
    SetModifiedFlags(0);
}

void esTextItem::ReinitAllText()
{
    for (int i = 0; i < m_nBoxCount; i++)
    {
        esEquBox* b = m_ppBoxes[i];
        b->SetModifiedFlags(0);
        for (esTextLine* l = b->GetFirst(); l; l = l->m_pNext)
        {
            l->OnChrChange(0, -1);
            l->SetModifiedFlags(0);
        }
    }
    SetModifiedFlags(0);
}

int esTextItem::Clear(esCaretKeeper* keeper)
{
    esEquBox* b = First();
    if (!b || !b->GetFirst()) return 0;
    int removed = 0;
    esTextLine* first = b->GetFirst();
    if (first->length() > 0)
    {
        if (keeper) keeper->OnDelete(first, 0, first->length());
        first->DeleteContent(eRange(first), 1);
        removed = 1;
    }
    while (esTextLine* extra = first->m_pNext)
    {
        if (keeper) keeper->OnDelete(extra);
        extra->SetUnDelInfo();
        b->DetachLines(extra, extra);
        delete extra;
        removed = 1;
    }
    if (removed) b->SetModifiedFlags(0);
    return removed;
}

int esTextItem::IsAllBoxEmpty() const
{
    for (int i = 0; i < m_nBoxCount; i++)
    {
        const esEquBox* b = m_ppBoxes[i];
        if (!b->GetFirst() || b->GetFirst() != b->GetLast() || b->GetFirst()->length() != 0) return 0;
    }
    return 1;
}

void esTextItem::EnumEditableBox(esStyleSheet* sheet, const std::function<void(esEquBox*)>& fn)
{
    if (!IsEditable(sheet)) return;
    for (int i = 0; i < m_nBoxCount; i++) fn(m_ppBoxes[i]);
}

int esTextItem::EnumAllTextLines(const std::function<int(esTextLine*)>& fn) const
{
    for (int i = 0; i < m_nBoxCount; i++)
        if (m_ppBoxes[i]->EnumAllTextLines(fn, 0)) return 1;
    return 0;
}

int esTextItem::EnumTextLines(const std::function<int(esTextLine*)>& fn) const
{
    for (int i = 0; i < m_nBoxCount; i++)
        for (esTextLine* l = m_ppBoxes[i]->GetFirst(); l; l = l->m_pNext)
            if (fn(l) == 1) return 1;
    return 0;
}

// ---------------------------------------------------------------- caret

int esTextItem::EnumSearch(esSpider* spider, const std::function<int()>& found, const esLineBox* fromBox,
                           const esObject*)
{
    esTextSearch* search = esSearchOf(spider);
    if (!search) return 0;
    int from = -1;
    for (int i = 0; i < m_nBoxCount; i++)
        if (m_ppBoxes[i] == fromBox) from = i;
    const int forward = search->IsForward() != 0;
    const int first = forward ? from + 1 : (from < 0 ? m_nBoxCount - 1 : from - 1);
    const int step = forward ? 1 : -1;
    for (int i = first; i >= 0 && i < m_nBoxCount; i += step)
    {
        const esEquBox* b = m_ppBoxes[i];
        for (esTextLine* l = forward ? b->GetFirst() : b->GetLast(); l; l = forward ? l->m_pNext : l->m_pPrev)
            if (search->SearchStretch(eRange(l, 0, l->length()), found)) return 1;
    }
    return 0;
}

void esTextItem::HitTestCaretPos(zPoint point, esCaret* caret)
{
    // The circled template shows no editable slot.
    if (Is(31) || !caret) return;
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet || !IsEditable(sheet)) return;
    point.x -= m_abc.abcA;
    esEquBox* chosen = nullptr;
    LONG bestX = 0, bestY = 0;
    bool inside = false;
    for (int i = 0; i < m_nBoxCount; i++)
    {
        esEquBox* b = m_ppBoxes[i];
        RECT rc;
        b->GetBoxRect(&rc);
        const zSize d = PtToRectOffset(point, &rc);
        const LONG dx = std::labs(d.cx), dy = std::labs(d.cy);
        if (!chosen || dy < bestY || (dy == bestY && dx < bestX))
        {
            chosen = b;
            bestX = dx;
            bestY = dy;
        }
        if (dx == 0 && dy == 0)
        {
            inside = true;
            break;
        }
    }
    if (!chosen) return;
    (void)inside;
    chosen->HitTestCaretPos(zPoint(point.x - chosen->m_nX, point.y - chosen->m_nY), caret);
}

int esTextItem::CaretVertMove(zPoint point, const void* fromBox, esCaret* caret, UINT key)
{
    if (Is(31)) return 0;
    // A box qualifies when the point lies over it or within this much to either side.
    const int band = 1000;
    esEquBox* chosen = nullptr;
    LONG best = 0;
    for (int i = 0; i < m_nBoxCount; i++)
    {
        esEquBox* b = m_ppBoxes[i];
        if (b == fromBox) continue;
        if (point.x < b->m_nX - band || point.x > b->m_nX + b->m_nWidth + band) continue;
        LONG distance;
        if (key == 38)
        {
            const LONG bottom = b->m_nY + b->Height();
            if (bottom > point.y) continue;
            distance = point.y - bottom;
        }
        else
        {
            if (b->m_nY < point.y) continue;
            distance = b->m_nY - point.y;
        }
        if (!chosen || distance < best)
        {
            chosen = b;
            best = distance;
        }
    }
    if (chosen)
    {
        chosen->HitTestCaretPos(zPoint(point.x - chosen->m_nX, point.y - chosen->m_nY), caret);
        return 1;
    }
    esTextLine* owner = GetOwnLine();
    if (!owner || owner->Is(ES_TYPE_PARA) || !owner->isKindOf(esEQLine::ID())) return 0;
    esEQLine* line = static_cast<esEQLine*>(owner);
    return line->CaretVertMove(zPoint(point.x + line->CharX(m_nPos), point.y), caret, key);
}

// ---------------------------------------------------------------- MathType slots

int esTextItem::mtReadMTEF(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader)
{
    mtNesting nest(ar);
    if (!nest.ok()) return 0;
    int used = 0;
    for (;;)
    {
        BYTE tag = 0, options = 0;
        if (!ar.ReadTag(tag, options)) return 0;
        switch (tag)
        {
        case MT_END: return used <= m_nBoxCount ? 1 : 0;
        case MT_PILE:
        {
            esEquBox* b = GetBox(used++);
            if (!b || !b->ReadMathType(ar, sheet, reader, options)) return 0;
            break;
        }
        case MT_LINE:
        {
            if (!ar.ReadLineOptions(options)) return 0;
            if (options & MT_OPT_LINE_NULL) break;
            esEquBox* b = GetBox(used++);
            esTextLine* first = b ? b->GetFirst() : nullptr;
            if (!first || !first->isKindOf(esEQLine::ID())) return 0;
            if (!static_cast<esEQLine*>(first)->mtReadMTEF(ar, sheet, reader)) return 0;
            break;
        }
        case MT_CHAR:
        {
            WCHAR code = 0;
            int typeface = 0;
            if (!ar.ReadChar(options, code, typeface)) return 0;
            // A script template keeps a big operator read into its slot.
            if ((code == 0x222B || code == 0x220F || code == 0x2211) && Is(22))
            {
                esEquBox* b = First();
                if (b && b->GetFirst()) b->GetFirst()->AppendChar(code, m_wFont);
            }
            break;
        }
        case MT_TMPL:
        case 5:
        case 6: return 0;
        default:
            if (!reader || !reader->OtherRec(ar, tag, options)) return 0;
            break;
        }
    }
}

// ---------------------------------------------------------------- overrides

void esTextItem::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esTextItem::ID())) return;
    const esTextItem* src = static_cast<const esTextItem*>(other);
    RemoveAllItems();
    // The decoration belonged to the old boxes' layout.
    delete m_pBezierBox;
    m_pBezierBox = nullptr;
    SetModifiedFlags(0);
    for (int i = 0; i < src->m_nBoxCount; i++)
    {
        esEquBox* b = new esEquBox();
        AppendBox(b);
        b->CopyFrom(src->m_ppBoxes[i], exchanger);
    }
}

void esTextItem::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esCharEx::Serialize(ar, sheet, flags);
        ar.WriteByte(m_nBoxCount);
        for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Serialize(ar, sheet, flags);
        return;
    }
    // Loading into a filled item starts from an empty one, whatever part turns out damaged.
    RemoveAllItems();
    esCharEx::Serialize(ar, sheet, flags);
    const BYTE count = ar.ReadByte();
    try
    {
        for (int i = 0; i < count; i++)
        {
            if (!sheet) ar.ReadWord();
            esEquBox* b = new esEquBox();
            AppendBox(b);
            b->Serialize(ar, sheet, flags);
        }
    }
    catch (...)
    {
        RemoveAllItems();
        throw;
    }
}

int esTextItem::OnMessage(esMessage* msg, DWORD pass)
{
    for (int i = 0; i < m_nBoxCount; i++)
        if (m_ppBoxes[i]->OnMessage(msg, pass)) m_ppBoxes[i]->SetModifiedFlags(0);
    return esCharEx::OnMessage(msg, pass);
}

int esTextItem::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCharEx::IsEqual(other, sheet) || !other->isKindOf(esTextItem::ID())) return 0;
    esTextItem* o = static_cast<esTextItem*>(other);
    if (o->m_nBoxCount != m_nBoxCount) return 0;
    for (int i = 0; i < m_nBoxCount; i++)
        if (!m_ppBoxes[i]->IsEqual(o->m_ppBoxes[i], sheet)) return 0;
    return 1;
}

esObject* esTextItem::CreateObject(WORD) const
{
    return new esEquBox();
}

void esTextItem::CollectStyles(esStyleSheet* sheet) const
{
    esCharEx::CollectStyles(sheet);
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->CollectStyles(sheet);
}

void esTextItem::GetText(zArchive& ar)
{
    ar.WriteChar((WCHAR)'(');
    for (int i = 0; i < m_nBoxCount; i++)
    {
        if (i) ar.WriteChar((WCHAR)',');
        m_ppBoxes[i]->GetText(ar);
    }
    ar.WriteChar((WCHAR)')');
}

int esTextItem::CheckDynamicChange()
{
    int changed = 0;
    // Every box is asked: each marks its own stale lines.
    for (int i = 0; i < m_nBoxCount; i++)
        if (m_ppBoxes[i]->CheckDynamicChange()) changed = 1;
    if (changed) SetModifiedFlags(0);
    return changed;
}

int esTextItem::IsTaller()
{
    // Fractions, big operators and braces always reach beyond the text.
    if (Is(17, 25, 19)) return 1;
    for (int i = 0; i < m_nBoxCount; i++)
        if (m_ppBoxes[i]->IsTaller()) return 1;
    return 0;
}

void esTextItem::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esCharEx::OnClone(copy, exchanger);
    if (!copy || !copy->isKindOf(esTextItem::ID())) return;
    esTextItem* item = static_cast<esTextItem*>(copy);
    item->RemoveAllItems();
    for (int i = 0; i < m_nBoxCount; i++) item->AppendBox(m_ppBoxes[i]->Clone(exchanger));
}

namespace estextitem_fonts
{
const WORD kTypeBlankBox = 16;
const WORD kTypePinYin = 30;

// Gives [start, start + n) of the line the font through the font replay, which leaves the old
// font in the block: that block is the undo record.
void ApplyFontRun(esTextLine* line, int start, int n, WORD font, esUndo* undo)
{
    WORD code = 0;
    int size = 0;
    void* block = esText::MakeFontRun(font, start, n, code, size);
    void* reverse = line->Undata(code, block, size);
    if (reverse != block) free(block);
    if (undo && reverse)
        undo->Rec_Data(line, code, reverse, size);
    else if (reverse)
        free(reverse);
}

// Every character of 32 and above takes the font the sheet rebuilds for it; objects change their
// own. Runs of one old and one new font change together.
void ModifyLineFonts(esTextLine* line, const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo)
{
    const int n = line->length();
    int runStart = -1;
    WORD runOld = 0, runNew = 0;
    auto flush = [&](int end) {
        if (runStart >= 0) ApplyFontRun(line, runStart, end - runStart, runNew, undo);
        runStart = -1;
    };
    for (int i = 0; i < n; i++)
    {
        const WCHAR c = line->GetAt(i);
        if (c < 32)
        {
            flush(i);
            if (c == ES_CHR_OBJECT || c == ES_CHR_NOTE)
                if (esChrObj* obj = line->GetChrObj(i))
                    if (obj->isKindOf(esCharEx::ID())) static_cast<esCharEx*>(obj)->ModifyFonts(font, mask, flags, sheet, undo);
            continue;
        }
        const WORD old = line->GetFontAt(i);
        const int rebuilt = sheet->RebuildFont(line, c, font, mask, flags, old);
        if (rebuilt < 0 || rebuilt == old)
        {
            flush(i);
            continue;
        }
        if (runStart >= 0 && (old != runOld || rebuilt != runNew)) flush(i);
        if (runStart < 0)
        {
            runStart = i;
            runOld = old;
            runNew = (WORD)rebuilt;
        }
    }
    flush(n);
}
} // namespace estextitem_fonts

void esTextItem::ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo)
{
    if (!font || !sheet) return;
    esCharEx::ModifyFonts(font, mask, flags, sheet, undo);
    const DWORD kinds = m_wType == estextitem_fonts::kTypePinYin    ? 0x70000018
                        : m_wType == estextitem_fonts::kTypeBlankBox ? 0x70000010
                                                                     : 0x771F3D1F;
    mask &= kinds;
    if (!(mask & 0x7FFFFFFF)) return;
    for (int i = 0; i < m_nBoxCount; i++)
        for (esTextLine* l = m_ppBoxes[i]->GetFirst(); l; l = l->m_pNext)
            estextitem_fonts::ModifyLineFonts(l, font, mask, flags, sheet, undo);
}

// ---------------------------------------------------------------- the template contract

void esTextItem::CreateItem(DWORD, esFontSheet*) {}

void esTextItem::ResetExtraFactor(eg_gui::GDC*, esFontSheet*, int, float) {}

ndNode* esTextItem::MakeEml(ndBuff*, DWORD)
{
    return nullptr;
}

void esTextItem::ResetObjSize(eg_gui::GDC*, esFontSheet*, int, float)
{
    EraseModifyFlags(0);
}

esEquBox* esTextItem::ResizeFirstBox(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom, zRect& shape)
{
    esEquBox* b = box(0);
    m_nExtraMetric = 0;
    if (!b)
    {
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        shape = zRect();
        EraseModifyFlags(0);
        return nullptr;
    }
    b->Resize(gdc, sheet, level, zoom, 0);
    return b;
}

void esTextItem::ThrowOnDamagedBoxes(bool damaged)
{
    if (!damaged) return;
    RemoveAllItems();
    zApiThrowMemoryException();
}

int esTextItem::AskerTakesBoxHeight(esCharEx* asker, const esEquBox* b)
{
    if (b)
    {
        asker->m_nAscent = b->m_nAscent;
        asker->m_nDescent = b->m_nDescent;
    }
    return 1;
}

void esTextItem::RecalcLayout(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    delete m_pBezierBox;
    m_pBezierBox = nullptr;
    ResetObjSize(gdc, sheet, level, zoom);
    ResetExtraFactor(gdc, sheet, level, zoom);
}

void esTextItem::Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom)
{
    if (IsModified() || !render) return;
    OffXY(x, y);
    if (!info)
    {
        eg_graphics::egGraphics* g = render->GetGraphics(0);
        const UINT state = g ? g->Save() : 0;
        DrawExtra(render, x, y, level, zoom);
        for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Draw(render, nullptr, x, y, level, zoom);
        DrawFront(render, x, y, level, zoom);
        if (g) g->Restore(state);
        return;
    }
    DrawExtra(render, x, y, level, zoom);
    // The formula being edited is underlined while the caret is not in one of its own lines.
    esObject* active = render->GetActiveEqu();
    if (render->GetEquAnchor() == this && !(active && active->GetGrand() == this))
    {
        if (eg_graphics::egGraphics* g = render->GetGraphics(1))
        {
            eg_graphics::egPen pen(0xFFAAAAAA, (float)render->GetLPM(1, 0.01f));
            g->DrawLine(&pen, x, y + Height(), x + Width(), y + Height());
        }
    }
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Draw(render, info, x, y, level, zoom);
    DrawFront(render, x, y, level, zoom);
}

void esTextItem::Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    if (!page) return;
    OffXY(x, y);
    RECT rc{x, y, x + Width(), y + Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, nullptr);
    LoadExtra(page, own, x, y, level, zoom);
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Load(page, own, x, y, level, zoom);
    LoadFront(page, own, x, y, level, zoom);
}

void esTextItem::DrawFront(esRender* render, int x, int y, int, float zoom)
{
    if (!m_pBezierBox || !render) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    m_pBezierBox->DrawItems(render, (float)x, (float)y, font);
}

void esTextItem::LoadFront(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    if (!m_pBezierBox) return;
    esStyleSheet* sheet = GetStyleSheet();
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    m_pBezierBox->LoadItems(page, subject, (float)x, (float)y, font);
}

void esTextItem::SetFontIndexs(esFontSheet* sheet)
{
    if (!sheet) return;
    m_wFont = sheet->GetBuiltFont(this, 1, 0xFFFF);
    const WORD sub = sheet->GetSubFont(m_wFont);
    for (int i = 0; i < m_nBoxCount; i++)
        for (esTextLine* l = m_ppBoxes[i]->GetFirst(); l; l = l->m_pNext) l->m_wFont = sub;
}

ndNode* esTextItem::MakeEmlNode(ndBuff* buff, const WCHAR* tag, DWORD flags, int reverse)
{
    if (!buff || !buff->GetSheet()) return nullptr;
    ndSheet* sheet = buff->GetSheet();
    ndNode* node = buff->NewNode(tag);
    for (int k = 0; k < m_nBoxCount; k++)
    {
        const esEquBox* b = m_ppBoxes[reverse ? m_nBoxCount - 1 - k : k];
        ndLine* line = sheet->new_line(0);
        node->AddNode(line);
        ndBuff out(sheet, line);
        for (esTextLine* l = b->GetFirst(); l; l = l->m_pNext)
        {
            if (l != b->GetFirst()) out.AddChar(u'/');
            l->Save(&out, flags);
        }
    }
    return node;
}

void esTextItem::RemoveImproperStyle(esFontSheet* sheet)
{
    if (!sheet) return;
    for (int i = 0; i < m_nBoxCount; i++)
        for (esTextLine* l = m_ppBoxes[i]->GetFirst(); l; l = l->m_pNext)
        {
            if (l->m_wFont >= sheet->GetCount()) continue;
            const esFont* own = sheet->GetStyleObj(l->m_wFont);
            if (!own) continue;
            if (own->Is(0x1F00))
            {
                esFont* plain = own->Clone();
                plain->m_dwFlags &= ~(DWORD)0x1F00;
                const int index = sheet->GetIndex(plain);
                if (index < 0) continue;
                l->m_wFont = (WORD)index;
                own = sheet->GetStyleObj(index);
            }
            if (l->length() > 0) l->ModifyFonts(own, 0x801F4010, 0x80038054, sheet, eRange(l, 0, l->length()), nullptr);
        }
}
