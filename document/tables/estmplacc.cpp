// The accent object: a character with marks stacked over it, its stored form, copies and the
// undo of adding and removing marks.
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esstyleinternal.h"
#include "document/tables/esintext.h"

namespace
{
const WORD kAccMarkBase = 0xF020;
const WORD kAccUndoMarkAdded = 0xE070;
const WORD kAccUndoMarkRemoved = 0xE071;
} // namespace

void esTmplAcc::CreateItem(DWORD code, esFontSheet*)
{
    m_wFont = 0;
    m_chBase = (WCHAR)(code & 0xFFFF);
    m_marks.assign(1, (WORD)(kAccMarkBase + ((code >> 16) & 0xFF)));
    m_wStyle = 1;
    SetModifiedFlags(0);
}

void esTmplAcc::AppendMark(WORD mark)
{
    m_marks.push_back(mark);
    m_wStyle = (WORD)m_marks.size();
}

int esTmplAcc::InsertTopChar(int n)
{
    if (GetMarkCount() >= kMaxMarks) return 0;
    AppendMark((WORD)(kAccMarkBase + n));
    if (m_pUndo) m_pUndo->Rec_Data(this, kAccUndoMarkAdded, nullptr, 0);
    SetModifiedFlags(0);
    return 1;
}

int esTmplAcc::RemoveTopChar()
{
    if (GetMarkCount() < 2) return 0;
    const WORD mark = m_marks.back();
    m_marks.pop_back();
    m_wStyle = (WORD)m_marks.size();
    if (m_pUndo)
    {
        void* block = malloc(2);
        if (!block) zApiThrowMemoryException();
        memcpy(block, &mark, 2);
        m_pUndo->Rec_Data(this, kAccUndoMarkRemoved, block, 2);
    }
    SetModifiedFlags(0);
    return 1;
}

void esTmplAcc::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        m_wStyle = (WORD)m_marks.size();
        esCharEx::Serialize(ar, sheet, flags);
        ar.WriteWord(m_chBase);
        if (!m_marks.empty()) ar.Write(m_marks.data(), (DWORD)(m_marks.size() * 2));
        return;
    }
    esCharEx::Serialize(ar, sheet, flags);
    const int count = m_wStyle;
    const WCHAR base = ar.ReadWord();
    if (count < 1 || count > kMaxMarks || count * 2 > esArchiveBytesLeft(ar)) zApiThrowMemoryException();
    std::vector<WORD> marks((size_t)count);
    if (ar.Read(marks.data(), (DWORD)count * 2) != (LONG)count * 2) zApiThrowMemoryException();
    m_chBase = base;
    m_marks.swap(marks);
    SetModifiedFlags(0);
}

int esTmplAcc::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCharEx::IsEqual(other, sheet) || !other->isKindOf(esTmplAcc::ID())) return 0;
    const esTmplAcc* acc = static_cast<const esTmplAcc*>(other);
    return acc->m_chBase == m_chBase && acc->m_marks == m_marks ? 1 : 0;
}

void esTmplAcc::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esTmplAcc::ID())) return;
    const esTmplAcc* acc = static_cast<const esTmplAcc*>(other);
    m_chBase = acc->m_chBase;
    m_marks = acc->m_marks;
    m_wStyle = (WORD)m_marks.size();
}

void esTmplAcc::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esCharEx::OnClone(copy, exchanger);
    if (!copy || !copy->isKindOf(esTmplAcc::ID())) return;
    esTmplAcc* acc = static_cast<esTmplAcc*>(copy);
    acc->m_chBase = m_chBase;
    acc->m_marks = m_marks;
    acc->m_wStyle = (WORD)m_marks.size();
}

void* esTmplAcc::Undata(WORD& code, void* data, int& size)
{
    if (code == kAccUndoMarkAdded)
    {
        // Never below one mark: an object without marks is no accent.
        if (GetMarkCount() < 2) return data;
        const WORD mark = m_marks.back();
        m_marks.pop_back();
        m_wStyle = (WORD)m_marks.size();
        void* block = malloc(2);
        if (!block) zApiThrowMemoryException();
        memcpy(block, &mark, 2);
        SetModifiedFlags(0);
        code = kAccUndoMarkRemoved;
        size = 2;
        return block;
    }
    if (code == kAccUndoMarkRemoved)
    {
        if (!data || size < 2 || GetMarkCount() >= kMaxMarks) return data;
        WORD mark;
        memcpy(&mark, data, 2);
        AppendMark(mark);
        SetModifiedFlags(0);
        code = kAccUndoMarkAdded;
        size = 0;
        return nullptr;
    }
    return esTextItem::Undata(code, data, size);
}
