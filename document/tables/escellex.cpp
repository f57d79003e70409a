// A page cell's own stored forms: its tab step and column settings after the cell's record and
// after the property block that travels in selection streams.
#include <cstdlib>
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumninfo.h"
#include "document/para/espara.h"
#include "document/text/escaret.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
// Files before this version balanced every multi-column cell.
const DWORD kColumnModeVersion = 0x01060509;
} // namespace

namespace
{
// The count byte and the rest of the settings; a count of 0 stands for none (and reading it
// removes the settings the cell had).
void SerializeColumns(esCellEx& cell, zArchive& ar, esStyleSheet* sheet, WORD flags, esColumnInfo*& info)
{
    if (ar.IsStoring())
    {
        if (!info || !info->GetCount())
        {
            ar.WriteByte(0);
            return;
        }
        info->Serialize(ar, sheet, flags);
        return;
    }
    const BYTE count = ar.ReadByte();
    if (!count)
    {
        cell.ResetColumnInfo(nullptr);
        return;
    }
    esColumnInfo* read = info ? info : new esColumnInfo();
    try
    {
        read->SetCount(count);
        read->Serialize(ar, sheet, flags);
    }
    catch (...)
    {
        if (read != info) delete read;
        throw;
    }
    if (esStyleSheet::version(sheet) < kColumnModeVersion)
        read->SetModeFlags((BYTE)(read->GetModeFlags() | esColumnInfo::MODE_OLD_FILE));
    if (read != info) cell.ResetColumnInfo(read);
}
} // namespace

void esCellEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCell::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar.WriteWord(m_wTabStep);
    else
        m_wTabStep = ar.ReadWord();
    SerializeColumns(*this, ar, sheet, flags, m_pColumnInfo);
}

void esCellEx::SerializeProperty(zArchive& ar, esStyleSheet* sheet)
{
    esCell::SerializeProperty(ar, sheet);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wTabStep);
        const esTable* table = GetOwnTable();
        WORD height = 0;
        if (table && !table->IsTableMode()) height = (WORD)(table->GetRowHeight(m_wRow0) & 0xFFFF);
        ar.WriteWord(height);
    }
    else
    {
        m_wTabStep = ar.ReadWord();
        m_wRow0 = ar.ReadWord();
    }
    SerializeColumns(*this, ar, sheet, 0, m_pColumnInfo);
}

int esCellEx::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCell::IsEqual(other, sheet) || !other->isKindOf(esCellEx::ID())) return 0;
    const auto* o = static_cast<const esCellEx*>(other);
    if ((short)o->m_wTabStep != (short)m_wTabStep) return 0;
    if (!m_pColumnInfo || !o->m_pColumnInfo) return !m_pColumnInfo && !o->m_pColumnInfo ? 1 : 0;
    return m_pColumnInfo->IsEqual(o->m_pColumnInfo);
}

void esCellEx::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCell::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esCellEx::ID())) return;
    const auto* o = static_cast<const esCellEx*>(other);
    m_wTabStep = o->m_wTabStep;
    // A source without settings leaves the cell's own. The copy goes through the stored record:
    // a clone leaves out the mode flags and the design width, and the copy would lay its
    // columns out differently from the source.
    if (!o->m_pColumnInfo) return;
    int length = 0;
    BYTE* data = o->m_pColumnInfo->GetData(length);
    esColumnInfo* copy = nullptr;
    try
    {
        copy = esColumnInfo::Create(data, length);
    }
    catch (...)
    {
        free(data);
        throw;
    }
    free(data);
    ResetColumnInfo(copy);
}

// ---------------------------------------------------------------- links across pages

namespace
{
// The page table's first (last) cell of the text pages after (before) page, the nearest first.
esCell* CellAcrossPages(esDocPage* page, bool forward)
{
    for (esDocPage* p = page ? (forward ? page->GetNext() : page->GetPrev()) : nullptr; p;
         p = forward ? p->GetNext() : p->GetPrev())
    {
        if (!p->isKindOf(esTextPage::ID())) continue;
        esTopTable* table = static_cast<esTextPage*>(p)->GetTopTable();
        esCell* cell = table ? (forward ? table->GetFirstCell() : table->GetLastCell()) : nullptr;
        if (cell) return cell;
    }
    return nullptr;
}
} // namespace

esParaBox* esCellEx::nextEx() const
{
    if (m_pNext) return m_pNext;
    const esTopTable* table = GetOwnTopTable();
    return CellAcrossPages(table ? table->GetOwnPage() : nullptr, true);
}

esParaBox* esCellEx::backEx() const
{
    if (m_pBack) return m_pBack;
    const esTopTable* table = GetOwnTopTable();
    return CellAcrossPages(table ? table->GetOwnPage() : nullptr, false);
}

esObject* esCellEx::SearchUp(UINT level)
{
    if (level == ES_SEARCH_CELL) return this;
    return esCell::SearchUp(level);
}

// ---------------------------------------------------------------- text

void esCellEx::SetText(const WCHAR* chars, int count, esCaret* caret, esStyleSheet* sheet)
{
    RemoveAllItems();
    const auto add = [&](int from, int to) {
        auto* para = new esPara();
        if (to > from) para->SetText(chars + from, to - from, static_cast<esFontSheet*>(sheet), 0xFFFF);
        Append(para);
        para->OnLocalizeStyle(sheet, nullptr, 1, nullptr);
    };
    int start = 0;
    for (int i = 0; chars && i < count; ++i)
    {
        if (chars[i] != 13) continue;
        add(start, i);
        // A line feed right after the return belongs to it.
        if (i + 1 < count && chars[i + 1] == 10) ++i;
        start = i + 1;
    }
    if (chars && start < count) add(start, count);
    if (!GetFirst()) Append(new esPara());
    SetModifiedFlags(0);
    if (caret) *caret = ePos(GetFirst(), 0, ES_TRIM_NORMAL);
}

int esCellEx::IsPtInColumn(zPoint pt) const
{
    for (esColumn* column = GetFirstColumn(); column; column = column->m_pNext)
        if (column->m_rcColumn.IsPtInRect(pt.x, pt.y)) return 1;
    return 0;
}

// ---------------------------------------------------------------- column settings with undo

void esCellEx::SetColumnInfo(esColumnInfo* info, BYTE apply)
{
    esUndo* undo = esObject::GetUndo();
    esUnRecoder* set = undo ? undo->GetCurRec() : nullptr;
    const int before = set ? set->GetCount() : 0;
    bool recorded = false;
    // Without an open history the settings change unrecorded.
    const auto record = [&](WORD code, esColumnInfo* data) {
        if (!undo || !set) return;
        int length = 0;
        BYTE* bytes = data ? data->GetData(length) : nullptr;
        undo->Rec_Data(this, code, bytes, length);
        recorded = true;
    };
    if (!apply)
    {
        delete info;
        if (!m_pColumnInfo) return;
        record(ES_UNDO_CELL_COLUMNS_REMOVED, m_pColumnInfo);
        delete m_pColumnInfo;
        m_pColumnInfo = nullptr;
    }
    else if (!info)
        return;
    else if (!m_pColumnInfo)
    {
        record(ES_UNDO_CELL_COLUMNS_ADDED, nullptr);
        m_pColumnInfo = info;
    }
    else
    {
        int width = 0;
        GetParagraphWidth(width);
        if (m_pColumnInfo->SetColumnInfo(info, this, width))
            delete info;
        else
        {
            record(ES_UNDO_CELL_COLUMNS, m_pColumnInfo);
            delete m_pColumnInfo;
            m_pColumnInfo = info;
        }
    }
    const int after = set ? set->GetCount() : 0;
    if (recorded || after != before || !set) SetModifiedFlags(0);
}

void* esCellEx::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_CELL_COLUMNS:
    {
        esColumnInfo* next = esColumnInfo::Create(static_cast<const BYTE*>(data), size);
        int length = 0;
        BYTE* answer = m_pColumnInfo ? m_pColumnInfo->GetData(length) : nullptr;
        size = length;
        ResetColumnInfo(next);
        SetModifiedFlags(0);
        return answer;
    }
    case ES_UNDO_CELL_COLUMNS_ADDED:
    {
        int length = 0;
        BYTE* answer = m_pColumnInfo ? m_pColumnInfo->GetData(length) : nullptr;
        size = length;
        ResetColumnInfo(nullptr);
        code = ES_UNDO_CELL_COLUMNS_REMOVED;
        SetModifiedFlags(0);
        return answer;
    }
    case ES_UNDO_CELL_COLUMNS_REMOVED:
    {
        esColumnInfo* next = size > 0 ? esColumnInfo::Create(static_cast<const BYTE*>(data), size) : nullptr;
        ResetColumnInfo(next);
        code = ES_UNDO_CELL_COLUMNS_ADDED;
        size = 0;
        SetModifiedFlags(0);
        return nullptr;
    }
    default:
        return esCell::Undata(code, data, size);
    }
}

void esCellEx::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_UNDO_CELL_TABSTEP)
    {
        out << code;
        out.WriteWord(m_wTabStep);
        m_wTabStep = in.ReadWord();
        esUndo* undo = esObject::GetUndo();
        if (SendEpMessage(undo ? undo->GetStyleSheet() : nullptr, 269, 0, 0)) SetModifiedFlags(0);
        return;
    }
    if (m_pColumnInfo && m_pColumnInfo->Undo(code, out, in)) return;
    esCell::Undo(code, out, in);
}
