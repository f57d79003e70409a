/*
 * Holds one exam question as paragraphs tied to a private style sheet, and turns it to and from
 * exam data and bank rows. Loading fills two parallel vectors, paragraphs and order keys, and
 * gathers in m_wParts which parts are present; writing picks paragraphs by those same part bits. A
 * bank row is split into body and answer, and the positions written beside the paragraphs let a
 * later load weave the two back together. The list at the end writes its items out as separate
 * blocks.
 */
#include "document/exam/marks/esexamitem.h"

#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/exam/bank/esqitem.h"
#include "document/core/esobject.h"
#include "document/exam/marks/esexamblock.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"

namespace
{
// The part bit of a paragraph style: stem, answer, explanation and answer space are natures 8
// to 11; every other nature belongs to no part.
WORD PartOf(const esParaStyle* style)
{
    const int nature = style ? style->GetNature() : 0;
    // Nature 10 gives 1 << 2 = 0x4; a missing style counts as nature 0 and gives no bit.
    return nature >= 8 && nature <= 11 ? (WORD)(1u << (nature - 8)) : 0;
}
} // namespace

esExamItem::esExamItem() : m_pSheet(std::make_unique<esStyleSheet>(nullptr)) {}

esExamItem::~esExamItem()
{
    RemoveAllParagraphs();
}

void esExamItem::RemoveAllParagraphs()
{
    // A paragraph lets go of its question before the sheet that made it goes.
    for (auto& para : m_paras)
        para->BindQues(nullptr);
    m_paras.clear();
    m_keys.clear();
}

// With keys 0, 2 held, key 1 meets the greater 2 at index 1 and goes in there, giving 0, 1, 2.
// Both vectors take the insertion at the same index, so m_keys[i] keeps describing m_paras[i].
void esExamItem::Add(std::unique_ptr<esPara> para, WORD key)
{
    size_t at = m_paras.size();
    for (size_t i = 1; i < m_paras.size(); ++i)
        if (m_keys[i] > key)
        {
            at = i;
            break;
        }
    m_paras.insert(m_paras.begin() + (std::ptrdiff_t)at, std::move(para));
    m_keys.insert(m_keys.begin() + (std::ptrdiff_t)at, key);
}

int esExamItem::LoadIndexed(zMemory& memory, int answer)
{
    // A question may lack an answer, so an empty answer counts as loaded while an empty body is
    // refused.
    if (memory.GetLength() == 0) return answer ? 1 : 0;
    memory.Seek(0, 0);
    esStyleSheet* sheet = m_pSheet.get();
    try
    {
        zArchive ar(&memory, 1);
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 1)) return 0;
        esSheetPass pass(sheet, 6, version);
        if (!pass) return 0;
        sheet->Serialize(ar, 0xFFFF);
        const WORD count = ar.ReadWord();
        for (WORD i = 0; i < count; ++i)
        {
            // The stored word is read whatever the version, which keeps the archive at the start
            // of the paragraph even when OrderKey ignores the value.
            const WORD key = OrderKey(version, ar.ReadWord(), answer);
            std::unique_ptr<esPara> para = esReadExamPara(ar, sheet);
            if (answer)
            {
                const WORD part = PartOf(para->GetStyle(sheet));
                // The mask leaves out the stem bit, so the answer side cannot mark a stem as
                // present.
                if (part & 0xE) m_wParts |= part;
            }
            Add(std::move(para), key);
        }
    }
    catch (int)
    {
        return 0;
    }
    if (!answer) m_wParts |= 1;
    return 1;
}

WORD esExamItem::OrderKey(DWORD version, WORD stored, int answer)
{
    // Older banks kept no order: the answer follows the body.
    return version < 0x01090225 ? (WORD)(answer ? 1 : 0) : stored;
}

int esExamItem::LoadFromExam(esQExam& exam, int withAnswer)
{
    // The body goes first because the answer's paragraphs are inserted among the stems already
    // held.
    if (!LoadIndexed(exam.m_body, 0)) return 0;
    return withAnswer ? LoadIndexed(exam.m_answer, 1) : 1;
}

int esExamItem::LoadFromData(zArchive& ar, WORD count)
{
    m_wParts = 0;
    const DWORD version = ar.ReadDWord();
    if (!esObject::IsCanRead(version, 1)) return 0;
    esSheetPass pass(m_pSheet.get(), 6, version);
    if (!pass) return 0;
    m_pSheet->Serialize(ar, 0);
    for (WORD i = 0; i < count; ++i)
    {
        std::unique_ptr<esPara> para = esReadExamPara(ar, m_pSheet.get());
        esStyleSheet* sheet = m_pSheet.get();
        // Clipboard questions come as first-class questions whatever class their source gave.
        if (const esParaStyle* style = para->GetStyle(sheet))
        {
            esParaStyle* normal = style->Clone();
            normal->NormalExam(1);
            para->ApplyStyleClone(sheet, normal, nullptr);
        }
        // The style is fetched again because the paragraph may have just been given the changed
        // clone.
        m_wParts |= PartOf(para->GetStyle(sheet));
        // Taken before the paragraph is appended, so the key equals its index: 0, 1, 2 and so on.
        m_keys.push_back((WORD)m_paras.size());
        m_paras.push_back(std::move(para));
        m_paras.back()->LocalizeStyle(sheet, ES_STYLIZE_NONE, nullptr, nullptr);
    }
    return 1;
}

int esExamItem::GetData(zBaseMemory& memory, WORD parts, int indexed)
{
    if (!(m_wParts & parts)) return parts == 1 ? 0 : 1;
    esStyleSheet* sheet = m_pSheet.get();
    esSheetPass pass(sheet, 5, esStyleSheet::kCurrentVersion);
    if (!pass) return 0;
    std::vector<int> chosen;
    for (size_t i = 0; i < m_paras.size(); ++i)
    {
        esPara* para = m_paras[i].get();
        if (!(PartOf(para->GetStyle(sheet)) & parts)) continue;
        // Styles are collected in this first pass because the sheet is written ahead of the
        // paragraphs.
        para->CollectStyles(sheet, 15, eRange(para));
        chosen.push_back((int)i);
    }
    // The count is stored in a WORD, so more than 65535 paragraphs cannot be written.
    if (chosen.empty() || chosen.size() > 0xFFFF) return 0;
    zArchive ar(&memory, 0);
    ar.WriteDWord(sheet->version());
    sheet->Serialize(ar, 0xFFFF);
    ar.WriteWord((WORD)chosen.size());
    for (int i : chosen)
    {
        // The position counts all paragraphs, not just the chosen ones: for stem, answer, stem the
        // body gets 0 and 2 and the answer gets 1, which Add later merges into 0, 1, 2.
        if (indexed) ar.WriteWord((WORD)i);
        m_paras[(size_t)i]->SerializeExam(ar, sheet);
    }
    ar.Close();
    return memory.GetLength() > 0 ? 1 : 0;
}

int esExamItem::MakeQExam(esQExam& exam)
{
    zwstr plain;
    // Done before anything in exam is touched, so a question without stems leaves the row as it
    // was.
    if (!GetPlainText(plain)) return 0;
    exam.m_strPlain = plain;
    exam.m_body.Clear();
    exam.m_body.Seek(0, 0);
    exam.m_answer.Clear();
    exam.m_answer.Seek(0, 0);
    try
    {
        // Without answer parts GetQAnsEx succeeds and writes nothing; LoadIndexed accepts that
        // empty answer.
        if (!GetQStems(exam.m_body) || !GetQAnsEx(exam.m_answer)) return 0;
    }
    catch (int)
    {
        return 0;
    }
    exam.m_body.Seek(0, 0);
    exam.m_answer.Seek(0, 0);
    return exam.Initialize();
}

int esExamItem::GetPlainText(zwstr& out)
{
    if (!(m_wParts & 1)) return 0;
    esStyleSheet* sheet = m_pSheet.get();
    std::u16string text;
    for (size_t i = 0; i < m_paras.size(); ++i)
    {
        esPara* para = m_paras[i].get();
        const esParaStyle* style = para->GetStyle(sheet);
        if (!style || style->GetNature() != 8) continue;
        // Only the question's very first paragraph skips a tag; a negative result means reading
        // from the start.
        const int from = i == 0 ? para->GetExamTag(sheet, 0) : 0;
        for (int at = from < 0 ? 0 : from; at < para->length(); ++at)
            text += para->GetAt(at);
        text += u'\r';
    }
    zwstr plain;
    int blank = 0;
    for (const char16_t ch : text)
    {
        // A blank is only remembered here and written before the next visible character, so "
        // A\t\tB\r" becomes "A B" with nothing at either end.
        if (ch <= 0x20)
        {
            blank = 1;
            continue;
        }
        if (blank && !plain.IsEmpty()) plain.Append((WCHAR)u' ');
        blank = 0;
        plain.Append((WCHAR)ch);
    }
    out = plain.IsEmpty() ? zwstr(u"Untitled") : plain;
    return 1;
}

void esExamList::CopyDataTo(zTypedPtrArray<zMemory>& blocks)
{
    for (const auto& item : m_items)
    {
        auto memory = std::make_unique<zMemory>(4096);
        int written = 0;
        try
        {
            written = item->GetData(*memory, 15, 0);
        }
        catch (int)
        {
            written = 0;
        }
        // The length is tested too, since GetData reports success with nothing written for an item
        // that has no parts.
        if (written && memory->GetLength() > 0) blocks.Add(memory.release());
    }
}
