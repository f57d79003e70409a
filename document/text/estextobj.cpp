// The owner-chain walks of the text family.
#include "document/text/estextobj.h"
#include "document/core/esundo.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esformulabox.h"
#include "document/text/esseatticket.h"
#include "document/text/estextline.h"

const WCHAR esTextObj::classid_esTextObj[] = u"esTextObj";
ZOBJECT_IDENTITY(esTextObj, esObject)

namespace
{
// The place of a line in its box: the lines before it.
int TextObjLineIndexInBox(const esTextLine* line)
{
    int index = 0;
    for (const esTextLine* l = line->m_pPrev; l; l = l->m_pPrev) ++index;
    return index;
}

// The place of a cell in its table's cell list.
int TextObjCellIndex(const esCell* cell)
{
    int index = 0;
    for (const esCell* c = cell->m_pBack; c; c = c->m_pBack) ++index;
    return index;
}

// The type code the walks go by. Frame tables keep the code of the object core, so they are
// known by their class.
WORD TextObjWalkType(const esObject* o)
{
    return o->isKindOf(esFrameTable::ID()) ? (WORD)ES_TYPE_FRAMETABLE : o->type();
}

// The index of a text page in its page list.
int TextObjPageIndex(const esDocPage* page)
{
    int index = 0;
    for (const esDocPage* p = page->GetPrev(); p; p = p->GetPrev()) ++index;
    return index;
}
} // namespace

bool esTextObj::HoldsObject(const esObject* object) const
{
    for (const esObject* o = object; o; o = o->GetParent())
        if (o == this) return true;
    return false;
}

int esTextObj::IsMainObj() const
{
    if (m_wType & ES_TYPE_MAINBIT) return 1;
    return m_pParent && (m_pParent->type() & ES_TYPE_MAINBIT) ? 1 : 0;
}

esStyleSheet* esTextObj::GetStyleSheet() const
{
    // Undo data names fonts and roles by index into the history's own sheet, whichever document
    // the text lies in.
    if (m_pUndo) return m_pUndo->GetStyleSheet();
    for (const esObject* o = this; o; o = o->GetParent())
    {
        switch (TextObjWalkType(o))
        {
        case ES_TYPE_DOCUMENT:
            if (o->isKindOf(esBaseDoc::ID()))
                return const_cast<esBaseDoc*>(static_cast<const esBaseDoc*>(o))->GetStyleSheet();
            break;
        case ES_TYPE_PAGELIST:
            if (o->isKindOf(esPageList::ID())) return static_cast<const esPageList*>(o)->GetStyleSheet();
            break;
        case ES_TYPE_FRAMETABLE:
            // A frame keeps the sheet it was made with; one without asks further up.
            if (o->isKindOf(esFrameTable::ID()))
            {
                if (esStyleSheet* sheet = static_cast<const esFrameTable*>(o)->GetStyleSheet()) return sheet;
            }
            break;
        case ES_TYPE_FORMULABOX:
            if (o->isKindOf(esFormulaBox::ID()))
            {
                if (esStyleSheet* sheet = static_cast<const esFormulaBox*>(o)->GetSheet()) return sheet;
            }
            break;
        default: break;
        }
    }
    return nullptr;
}

esTextLine* esTextObj::GetVisiableLine(esTextLine* line, int forward)
{
    while (line && line->isKindOf(esPara::ID()))
    {
        const esPara* para = static_cast<const esPara*>(line);
        if (!para->IsHidden() && !para->IsShield()) return line;
        line = forward ? line->m_pNext : line->m_pPrev;
    }
    if (!line) return nullptr;
    // A line inside a formula shows when the paragraph that holds the formula shows.
    esTextLine* owner = line;
    for (int guard = 0; owner && !owner->isKindOf(esPara::ID()) && guard < 256; guard++)
        owner = owner->GetOwnLine(nullptr);
    if (!owner || !owner->isKindOf(esPara::ID())) return line;
    const esPara* para = static_cast<const esPara*>(owner);
    return para->IsHidden() || para->IsShield() ? nullptr : line;
}

esMainColumn* esTextObj::GetObjOffset(int& x, int& y, int index) const
{
    const esObject* o = this;
    while (o)
    {
        const WORD type = TextObjWalkType(o);
        switch (type)
        {
        case ES_TYPE_FRAMETABLE:
        case ES_TYPE_TOPTABLE:
        case ES_TYPE_FORMULABOX:
        case ES_TYPE_TEXTBOX:
            // Main tables and boxes of their own have no column above them.
            return nullptr;
        case ES_TYPE_TABLE_ANCHOR:
        {
            if (!o->isKindOf(esTableAnchor::ID())) return nullptr;
            esDataTable* table = static_cast<const esTableAnchor*>(o)->GetTable();
            return table ? table->GetOffset(x, y) : nullptr;
        }
        case ES_TYPE_DATATABLE:
            if (!o->isKindOf(esDataTable::ID())) return nullptr;
            return static_cast<const esDataTable*>(o)->GetOffset(x, y);
        case ES_TYPE_CANVAS_ANCHOR:
        {
            esCanvasRow* row = o->isKindOf(esCvsAnchor::ID()) ? static_cast<const esCvsAnchor*>(o)->GetCanvasRow() : nullptr;
            if (!row) return nullptr;
            row->OffXY(x, y);
            return row->m_pColumn ? row->m_pColumn->OffXY(x, y, 1) : nullptr;
        }
        case ES_TYPE_PARA:
        {
            if (!o->isKindOf(esPara::ID())) return nullptr;
            esPara* para = const_cast<esPara*>(static_cast<const esPara*>(o));
            esParaRow* row = para->GetRow(ePos(para, index, ES_TRIM_NORMAL));
            if (!row) return nullptr;
            row->OffXY(x, y);
            return row->m_pColumn ? row->m_pColumn->OffXY(x, y, 1) : nullptr;
        }
        default: break;
        }
        if (o->isKindOf(esCharEx::ID()))
        {
            // An object in a paragraph is placed by that paragraph's row; one in a formula has
            // added its line's offsets and goes on with the line's box.
            if (esColumn* column = static_cast<const esCharEx*>(o)->OffXYEx(x, y)) return column->OffXY(x, y, 1);
            o = o->GetParent() ? o->GetParent()->GetParent() : nullptr;
            index = 0;
            continue;
        }
        if (type == ES_TYPE_EQLINE && o->isKindOf(esEQLine::ID()))
        {
            const esEQLine* line = static_cast<const esEQLine*>(o);
            x += line->CharX(index);
            line->OffXY(x, y);
        }
        else if (type == ES_TYPE_EQUBOX && o->isKindOf(esEquBox::ID()))
            static_cast<const esEquBox*>(o)->OffXY(x, y);
        // A cell's text is placed by its columns, so a cell adds nothing of its own.
        o = o->GetParent();
        index = 0;
    }
    return nullptr;
}

esSeatTicket* esTextObj::GetLongPos(int depth) const
{
    esSeatTicket* ticket;
    esObject* parent = m_pParent;
    if (parent && parent->isKindOf(esTextObj::ID()))
        ticket = static_cast<const esTextObj*>(parent)->GetLongPos(depth + 1);
    else
    {
        ticket = new esSeatTicket(depth + 1);
        ticket->AddPagePos(parent && parent->isKindOf(esTextPage::ID()) ? TextObjPageIndex(static_cast<esDocPage*>(parent)) : 0);
    }
    if (isKindOf(esTextLine::ID()))
        ticket->AddPosValue(TextObjLineIndexInBox(static_cast<const esTextLine*>(this)));
    else if (isKindOf(esCell::ID()))
        ticket->AddPosValue(TextObjCellIndex(static_cast<const esCell*>(this)));
    else if (isKindOf(esEquBox::ID()))
        ticket->AddPosValue(static_cast<const esEquBox*>(this)->GetBoxIndex());
    else if (isKindOf(esChrObj::ID()))
        ticket->AddPosValue(static_cast<const esChrObj*>(this)->Pos());
    return ticket;
}

esTextUI* esTextObj::GetTextUI() const
{
    for (const esObject* o = this; o; o = o->GetParent())
    {
        switch (TextObjWalkType(o))
        {
        case ES_TYPE_PAGELIST:
            if (o->isKindOf(esPageList::ID())) return static_cast<const esPageList*>(o)->GetUI();
            break;
        case ES_TYPE_FORMULABOX:
            if (o->isKindOf(esFormulaBox::ID())) return static_cast<const esFormulaBox*>(o)->GetUI();
            break;
        case ES_TYPE_TEXTBOX:
            // A floating box answers the controller bound to it, and no further owner's.
            return o->isKindOf(esTextBox::ID()) ? static_cast<const esTextBox*>(o)->GetUI() : nullptr;
        case ES_TYPE_FRAMETABLE:
            return o->isKindOf(esFrameTable::ID()) ? static_cast<const esFrameTable*>(o)->GetUI() : nullptr;
        default: break;
        }
    }
    return nullptr;
}

POINT esTextObj::GetObjTopLeft() const
{
    POINT pt{0, 0};
    const esObject* table = GetMainTable(0);
    if (!table) return pt;
    int x = 0, y = 0;
    GetObjOffset(x, y, 0);
    if (table->isKindOf(esFrameTable::ID()))
    {
        const esFrameTable* frame = static_cast<const esFrameTable*>(table);
        x += frame->m_nX;
        y += frame->m_nY;
    }
    else if (table->isKindOf(esTable::ID()))
    {
        const esTable* top = static_cast<const esTable*>(table);
        x += top->m_nX;
        y += top->m_nY;
    }
    pt.x = x;
    pt.y = y;
    return pt;
}

esTable* esTextObj::GetOwneTable() const
{
    for (const esObject* o = this; o; o = o->GetParent())
    {
        // A frame table is a grid table too: it owns its text.
        if (o->isKindOf(esTable::ID())) return const_cast<esTable*>(static_cast<const esTable*>(o));
    }
    return nullptr;
}

esObject* esTextObj::GetMainTable(int top) const
{
    for (const esObject* o = this; o; o = o->GetParent())
    {
        const WORD type = TextObjWalkType(o);
        if (type == ES_TYPE_FRAMETABLE || type == ES_TYPE_TOPTABLE)
            return top == 0 || type == ES_TYPE_TOPTABLE ? const_cast<esObject*>(o) : nullptr;
    }
    return nullptr;
}
