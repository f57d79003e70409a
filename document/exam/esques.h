#pragma once
// A question record of an exam: the per-question settings that the first paragraph of a
// question links to and that the style sheet's question list keeps by index. Questions are never
// merged by equality: the list finds a question only by identity.
//
// This share holds what the list and the paragraphs need: the own index, the state word and the
// owner binding.
#include <windows.h>
#include <cstring>

class esPara;
class esStyleSheet;
class zArchive;

class esQues
{
public:
    esQues() = default;
    esQues(const esQues&) = delete;
    esQues& operator=(const esQues&) = delete;

    // A heap copy of the question's settings, bound to no paragraph and outside any list.
    esQues* Clone() const
    {
        esQues* copy = new esQues();
        copy->m_wState = m_wState;
        copy->m_wBlank = m_wBlank;
        copy->m_wBlankMin = m_wBlankMin;
        copy->m_dwFlags = m_dwFlags;
        memcpy(copy->m_byAttrs, m_byAttrs, sizeof(m_byAttrs));
        return copy;
    }
    esPara* GetOwner() const { return m_pOwner; }
    void SetModified() { m_wState |= 0x8000; }
    WORD GetState() const { return m_wState; }
    // The paragraph is borrowed: it owns the link, not the record.
    int IsBoundTo(const esPara* para) const { return para && para == m_pOwner; }
    void Bind(esPara* para) { m_pOwner = para; }
    void Unbind(const esPara* para)
    {
        if (para == m_pOwner) m_pOwner = nullptr;
    }

    // Own index in the question list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

    // The answer space after the question's text, in percent of a line: the whole of it and the
    // least that must stand together.
    int GetBlankPercent() const { return m_wBlank; }
    int GetBlankMinPercent() const { return m_wBlankMin; }
    // Flag 0x4: the question's text counts into its answer space.
    int IsTextInBlank() const { return (m_dwFlags & 0x4) ? 1 : 0; }
    // Flag 0x100: the question is not shown; 0x800: its answer space may not move away from it.
    int IsInvisible() const { return (m_dwFlags & 0x100) ? 1 : 0; }
    int IsLocked() const { return (m_dwFlags & 0x800) ? 1 : 0; }

    WORD m_wBlank = 100;
    WORD m_wBlankMin = 100;
    DWORD m_dwFlags = 0;
    // Stored, copied and restored as a whole.
    BYTE m_byAttrs[16] = {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0};

    // The stored record (esques.cpp): the index, a presence byte (bit 0 flags, bit 1 the answer
    // space, bit 2 its least part), the attribute block, then the present fields. From sheet
    // version 0x02000836 on a field is written only when it differs from the stored form's
    // default (flags 0, spaces 100), before it never; reading takes those defaults for fields left
    // out.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

private:
    WORD m_wState = 0;
    esPara* m_pOwner = nullptr;
};
