// How a paragraph is classified for outlines, ordering, animation batches and clean-ups, and
// how its row head follows the bullet and automatic tag of its style. All of it reads the
// composition word (nature bits 0-3, level 4-6, question-head kind 16-17, bullet type 24-26).
#include "document/para/espara.h"
#include "document/animation/esbatchinfo.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/style/esblockstyle.h"
#include "document/style/eskinsoku.h"
#include "document/style/esquessheet.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace
{
// The bullet-list entry of an index; null for index 0 (and 0xFFFF), which mean none.
esBultStyle* BulletAt(esStyleSheet* sheet, WORD index)
{
    if (index == 0 || index == 0xFFFF) return nullptr;
    return sheet->m_bulletSheet.GetStyleObj(index);
}

// Marks that end a word or phrase of an animation batch.
bool IsBatchSeparator(WCHAR c)
{
    static const char16_t kMarks[] = u"\uFF0C\u3002\uFF1F\uFF01\uFF1A\uFF1B\uFF0E\u201A";
    if (c == 9 || c == 10) return true;
    for (const char16_t* m = kMarks; *m; m++)
        if (c == *m) return true;
    return false;
}

// In batch mode 3 these relations open a phrase of their own.
bool IsPhraseMark(WCHAR c)
{
    static const char16_t kMarks[] =
        u"\u3001\uFE51=><\u2262\u2260\u2261\u2248\u2264\u2265\u2266\u2267\u226E\u226F\u21D0\u21D4\u21D2\u21CD\u21CE\u21CF\u27F9";
    for (const char16_t* m = kMarks; *m; m++)
        if (c == *m) return true;
    return false;
}

// The order of the title natures: 1 first, then 7, then 2 to 6 by tens; -1 for other natures.
int TitleOrder(int n, int v)
{
    if (n == 1) return v;
    if (n == 7) return 10 + v;
    if (n >= 2 && n <= 6) return n * 10 + v;
    return -1;
}

bool IsPausePunct(WCHAR c)
{
    return c == u',' || c == u'.' || c == u':' || c == u';' || c == u'!' || c == u'?';
}
} // namespace

int esPara::GetOutlineRank(esStyleSheet* sheet) const
{
    const int n = GetNature(), v = GetLevel();
    if (n == 8)
    {
        // Question stems are in the outline only where the sheet's exam settings switch their
        // kind on (bits 29 to 31).
        const int kind = m_compos.examhead();
        if (!kind || !sheet) return -1;
        const DWORD settings = sheet->GetExamStyle()->m_dwLayout[0];
        if (!(settings & (1u << (28 + kind)))) return -1;
        return 50 + 10 * kind + v;
    }
    return n == 6 ? -1 : TitleOrder(n, v);
}

int esPara::GetTotalParaLevel() const
{
    const int n = GetNature(), v = GetLevel();
    if (m_compos.IsExam())
    {
        const int k = m_compos.examhead();
        return (k ? 256 + 64 * k : 512) | ((n - 8) << 4) | v;
    }
    const int title = TitleOrder(n, v);
    if (title >= 0) return title;
    if (n == 0) return 70 + v;
    if (n >= 13 && n <= 15) return 80 + (n - 13) * 10 + v;
    return 110;
}

int esPara::CompareFamily(esTextLine* other) const
{
    if (!other || !other->isKindOf(esPara::ID()) || m_compos.IsHeading()) return -1;
    return m_compos.CompareFamily(static_cast<esPara*>(other)->GetCompos());
}

int esPara::CheckBulletState(esStyleSheet* sheet)
{
    const esParaStyle* style = GetStyle(sheet);
    if (!style) return 0;
    esBultStyle* bullet = BulletAt(sheet, style->m_wBullet);
    esBultStyle* tag = BulletAt(sheet, style->m_wAutoHead);
    // The sheet's automatic heading for paragraphs of this kind wins over an automatic tag of
    // the style, which then no longer needs to name one.
    bool dropOwnTag = false;
    if (!tag || tag->IsAutomatic())
    {
        if (esBultStyle* head = sheet->GetAutoHeader(m_compos, CompareFamily(m_pPrev)))
        {
            tag = head;
            dropOwnTag = style->m_wAutoHead != 0;
        }
    }
    int changed = 0;
    if (bullet || tag)
    {
        m_compos.set_bullet(bullet ? bullet->GetBulletType() & 7 : 0);
        if (m_pLineHead)
        {
            if (m_pLineHead->Reset(this, bullet, tag))
            {
                InvalidCache();
                changed = 1;
            }
        }
        else
        {
            m_pLineHead = new esLineHead(this, bullet, tag);
            changed = 1;
        }
    }
    else
    {
        if (m_pLineHead)
        {
            SetLineHead(nullptr);
            changed = 1;
        }
        m_compos.set_bullet(0);
    }
    if (changed) OnContentChanged();
    if (dropOwnTag)
    {
        esParaStyle* clone = style->Clone();
        clone->m_wAutoHead = 0;
        ApplyStyleClone(sheet, clone, m_pUndo);
    }
    return changed;
}

void esPara::RecheckBatcheInfo(esBatchInfo* batch) const
{
    if (!batch) return;
    const int mode = (m_wMark >> 4) & 0xF;
    int start = mode < 3 ? -1 : 0;
    if (mode == 1)
    {
        for (const esBaseParaRow* row = m_pFirstRow; row; row = row->m_pNextRow)
        {
            if ((row->m_dwFlags & esBaseParaRow::ES_ROW_DROPCAP) || !row->isKindOf(esParaRow::ID())) continue;
            const int end = static_cast<const esParaRow*>(row)->m_nEnd;
            batch->Add(start, end);
            start = end;
        }
        return;
    }
    bool afterSeparator = false;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (mode == 3 && IsPhraseMark(c))
        {
            if (i > start) batch->Add(start, i);
            start = i;
            afterSeparator = false;
            continue;
        }
        const bool separator = IsBatchSeparator(c) || (c == u' ' && i > 0 && IsPausePunct(GetAt(i - 1)));
        if (separator)
        {
            afterSeparator = true;
            continue;
        }
        if ((c > 32 || c == 8) && afterSeparator)
        {
            batch->Add(start, i);
            start = i;
        }
        afterSeparator = false;
    }
    batch->Add(start, m_nLength);
}

int esPara::IsWhiteLine() const
{
    for (int i = 0; i < m_nLength; i++)
        if (GetAt(i) > 32 || GetAt(i) <= 8) return 0;
    return 1;
}

int esPara::IsTrivialPara(esParaStyle* style) const
{
    if (m_nLength || m_pLineHead || GetNature() || GetLevel()) return 0;
    return style ? style->IsIndependentType() : m_compos.IsIndependentType();
}

int esPara::GetFirstVisible() const
{
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= 7 || (c >= 11 && c <= 31)) continue;
        return i;
    }
    return -1;
}

int esPara::IsEqualEdge(esStyleSheet* sheet, esPara* other)
{
    if (!sheet || !other) return 0;
    const esParaStyle* a = GetStyle(sheet);
    const esParaStyle* b = other->GetStyle(sheet);
    if (!a || !b || !a->m_wBlock || !b->m_wBlock) return 0;
    const esBlockStyle* ea = sheet->m_blockSheet[a->m_wBlock];
    const esBlockStyle* eb = sheet->m_blockSheet[b->m_wBlock];
    return ea && eb ? ea->IsEqualEdge(eb) : 0;
}

int esPara::OnParaStyleChanged(DWORD what, esStyleSheet* sheet)
{
    if (what & 0x100000)
    {
        // Numbering changed: only a paragraph that continues a family renumbers its head.
        if (CompareFamily(m_pPrev) && CheckBulletState(sheet)) set_modify_flag();
    }
    else if (what & 0x0F00)
    {
        const int kind = m_compos.genre();
        if ((kind == 12 && (what & 0x800)) || (kind == 15 && (what & 0x100))) set_modify_flag();
        if (m_pLineHead && m_pLineHead->GetTagStyle()) set_modify_flag();
    }
    return m_bModified;
}

void esPara::ResetupStyles(esStyleSheet* sheet)
{
    if (!sheet) return;
    if (IsModified()) ResetChrRelation(sheet);
    ResetCompos(sheet);
    // The low byte belongs to the text; every paragraph bit above it is rebuilt here.
    WORD state = m_wState & 0xFF;
    const UINT hidden = sheet->IsHidden(m_compos);
    if (hidden == 2) state |= ES_PS_HIDDEN;
    else if (hidden == 1) state |= ES_PS_SHIELD;
    const esParaStyle* style = GetStyle(sheet);
    if (style)
    {
        if (style->GetEx(4)) state |= 0x200;
        if (style->GetEx(2)) state |= 0x400;
        if (style->GetEx(1)) state |= 0x800;
    }
    const esPara* prev = m_pPrev && m_pPrev->isKindOf(esPara::ID()) ? static_cast<const esPara*>(m_pPrev) : nullptr;
    m_nOrder = m_pPrev ? m_pPrev->m_nOrder + 1 : 1;
    // The paragraph before keeps itself with its next one: this one.
    if (prev && (prev->m_wState & 0x200)) state |= 0x100;

    if (!m_compos.IsExam())
        BindQues(nullptr);
    else if (m_compos.examhead())
    {
        if (!m_pQues || !m_pQues->IsBoundTo(this)) BindQues(sheet->m_quesSheet.MakeExam(this));
    }
    else
    {
        TakeQues(prev ? prev->m_pQues : nullptr);
        const esPara* head = m_pQues ? m_pQues->GetOwner() : nullptr;
        const esParaStyle* headStyle = head ? head->GetStyle(sheet) : nullptr;
        if (headStyle && headStyle->CheckExamWhole(this, prev)) state |= 0x100;
    }
    m_wState = state;
}

void esPara::CountCharacters(esCharInfo* info, WORD flags, const eRange& range)
{
    if (!info) return;
    // Counters are numbered from 1 as the word-count dialog lists them: 9 paragraphs, 10 rows,
    // 13 questions.
    if (flags & 1)
    {
        info->m_nCount[8]++;
        const int from = range.GetStart(), to = range.GetEnd();
        const bool whole = from <= 0 && to >= m_nLength;
        for (const esBaseParaRow* row = m_pFirstRow; row; row = row->m_pNextRow)
        {
            if ((row->m_dwFlags & esBaseParaRow::ES_ROW_DROPCAP) || !row->isKindOf(esParaRow::ID())) continue;
            const esParaRow* r = static_cast<const esParaRow*>(row);
            if (whole || (r->m_nFirst < to && r->m_nEnd > from)) info->m_nCount[9]++;
        }
        flags &= (WORD)~1;
    }
    if (m_pQues && m_pQues->IsBoundTo(this)) info->m_nCount[12]++;
    if (m_pLineHead && range.IsBulletSelected())
    {
        // The head's shown text: its tag first, then its bullet.
        const esTag* parts[2] = {m_pLineHead->GetParaTag(), m_pLineHead->GetBullet()};
        for (const esTag* part : parts)
        {
            if (!part) continue;
            const zwstr& text = part->GetString();
            for (int i = 0; i < text.GetLength(); i++) info->CheckChar(text[i]);
        }
    }
    esTextLine::CountCharacters(info, flags, range);
}
