// The arrow keys' walk through text: a line steps over characters and into formula templates,
// hands the caret to its neighbouring line at either end, and to its box when there is none; an
// equation box passes it between its template's boxes and out to the template's line.
#include "document/text/estextline.h"
#include "document/text/escaret.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"
#include "document/text/estextobj.h"

namespace
{
esLineBox* CaretOwnerBox(const esTextLine* line)
{
    esObject* parent = line->GetParent();
    return parent && parent->isKindOf(esLineBox::ID()) ? static_cast<esLineBox*>(parent) : nullptr;
}
} // namespace

void esTextLine::CaretMove(int key, int mode, esCaret* caret)
{
    if (!caret) return;
    const bool invisible = IsInvisiable(1) != 0;
    if (key == ES_VK_LEFT)
    {
        if (invisible || mode)
        {
            caret->Reset(this, m_nLength, ES_TRIM_NORMAL);
            return;
        }
        for (int i = caret->Pos() - 1; i >= 0; i--)
        {
            const WCHAR c = GetAt(i);
            if (c < 4 || c > 8)
            {
                caret->Reset(this, i, ES_TRIM_BETWEEN);
                return;
            }
            esChrObj* obj = GetChrObj(i);
            if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
            if (obj->type() == 31)
            {
                caret->Reset(this, i, ES_TRIM_BETWEEN);
                return;
            }
            if (obj->isKindOf(esTextItem::ID()))
            {
                if (esEquBox* last = static_cast<esTextItem*>(obj)->Last())
                    last->CaretMove(key, 3, caret);
                else
                    caret->Reset(this, i, ES_TRIM_NORMAL);
                return;
            }
            if (obj->type() & 0x70)
            {
                caret->Reset(this, i, ES_TRIM_BETWEEN);
                return;
            }
        }
        // Past the start: the bullet's place first, then the line before.
        if (!caret->IsFirstPos())
        {
            caret->Reset(this, 0, ES_TRIM_BEFORE);
            return;
        }
        if (esTextLine* prev = esTextObj::GetVisiableLine(m_pPrev, 0))
            prev->CaretMove(key, 2, caret);
        else if (esLineBox* box = CaretOwnerBox(this))
            box->CaretMove(key, 4, caret);
        return;
    }

    if (invisible || mode)
    {
        if (m_nLength > 0 && GetAt(0) == 6)
        {
            // A line that starts with a table is entered through the table's first cell.
            esDataTable* table = GetTable(0);
            if (table && table->GetFirstCell()) table->GetFirstCell()->CaretMove(key, 3, caret);
            return;
        }
        caret->Reset(this, 0, ES_TRIM_BEFORE);
        return;
    }
    const int p = caret->PosEx();
    if (p < m_nLength)
    {
        // The bullet's place counts as one step.
        int passed = p < 0 ? 1 : 0;
        int i = p < 0 ? 0 : p;
        for (; i < m_nLength; i++)
        {
            const WCHAR c = GetAt(i);
            if (c >= 4 && c <= 8)
            {
                esChrObj* obj = GetChrObj(i);
                if (!obj || !obj->isKindOf(esCharEx::ID())) continue;
                if (passed) break;
                if (obj->isKindOf(esTextItem::ID()))
                    if (esEquBox* first = static_cast<esTextItem*>(obj)->First())
                    {
                        first->CaretMove(key, 3, caret);
                        return;
                    }
                passed++;
                continue;
            }
            if (passed) break;
            passed++;
        }
        if (i < m_nLength || passed)
        {
            caret->Reset(this, i, ES_TRIM_NORMAL);
            return;
        }
    }
    if (esTextLine* next = esTextObj::GetVisiableLine(m_pNext, 1))
        next->CaretMove(key, 1, caret);
    else if (esLineBox* box = CaretOwnerBox(this))
        box->CaretMove(key, 4, caret);
}

void esLineBox::CaretMove(int key, int mode, esCaret* caret)
{
    // A box entered from outside hands the caret to its line at the side it comes from; leaving
    // a box is its kind's own decision (this plain box keeps the caret).
    if (!caret || mode != 3) return;
    if (key == ES_VK_LEFT)
    {
        if (m_pLast) m_pLast->CaretMove(key, 2, caret);
    }
    else if (m_pFirst)
        m_pFirst->CaretMove(key, 1, caret);
}

void esEquBox::CaretMove(int key, int mode, esCaret* caret)
{
    if (!caret) return;
    esObject* parent = GetParent();
    esTextItem* item = parent && parent->isKindOf(esTextItem::ID()) ? static_cast<esTextItem*>(parent) : nullptr;
    if (!item) return;
    esObject* holder = item->GetParent();
    esTextLine* line = holder && holder->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(holder) : nullptr;
    esStyleSheet* sheet = line ? line->GetStyleSheet() : nullptr;
    const bool editable = sheet && item->IsEditable(sheet);
    if (key == ES_VK_LEFT)
    {
        if (mode == 4)
        {
            if (esEquBox* back = item->Back(this))
                back->CaretMove(ES_VK_LEFT, 2, caret);
            else if (line)
                caret->Reset(line, item->Pos(), ES_TRIM_NORMAL);
        }
        else if (editable && m_pLast)
            m_pLast->CaretMove(ES_VK_LEFT, 3, caret);
        else if (line)
            caret->Reset(line, item->Pos(), ES_TRIM_NORMAL);
        return;
    }
    if (mode == 4)
    {
        if (esEquBox* next = item->Next(this))
            next->CaretMove(key, 1, caret);
        else if ((type() & 0xFF) == 5 && line)
            caret->Reset(line, item->Pos() + 1, ES_TRIM_ROWEND);
    }
    else if (editable && m_pFirst)
        m_pFirst->CaretMove(key, 3, caret);
    else if (line)
        caret->Reset(line, item->Pos() + 1, ES_TRIM_NORMAL);
}
