#pragma once
// One question taken out of a document, the clipboard or a bank (its paragraphs with a private
// style sheet), and an ordered list of them.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class esPara;
class zBaseMemory;
class zMemory;
class esStyleSheet;
class esQExam;

class esExamItem
{
public:
    esExamItem();
    virtual ~esExamItem();
    Z_NO_COPY(esExamItem);

    // One question record of an exam-data block: the sheet's version, the sheet and count
    // paragraphs, each made a first-class question part fitted to the item's sheet. Damaged data
    // raises the memory exception to the caller; a version this program cannot read gives 0.
    int LoadFromData(zArchive& ar, WORD count);
    // The paragraphs of the given parts (0x1 stem, 0x2 answer, 0x4 explanation, 0x8 answer
    // space) as exam data into memory: the sheet's version, the styles they use, their count and
    // each paragraph, after its position among all paragraphs when indexed. None of the parts
    // present: 0 for the stem alone, else 1 with nothing written.
    int GetData(zBaseMemory& memory, WORD parts, int indexed);
    // The indexed forms of a bank row: the stems, the answer, the explanation, the answer space,
    // and everything but the stems.
    int GetQStems(zBaseMemory& memory) { return GetData(memory, 0x1, 1); }
    int GetQAnswer(zBaseMemory& memory) { return GetData(memory, 0x2, 1); }
    int GetQExplain(zBaseMemory& memory) { return GetData(memory, 0x4, 1); }
    int GetQBlank(zBaseMemory& memory) { return GetData(memory, 0x8, 1); }
    int GetQAnsEx(zBaseMemory& memory) { return GetData(memory, 0xE, 1); }
    // The bank row of the question: plain text, body, answer, then its content key and times.
    // 0 without stems.
    int MakeQExam(esQExam& exam);
    // The stems' text (the first paragraph's after its question tag), every run of blanks and
    // control codes one space, trimmed; "Untitled" when nothing is left. 0 without stems (out is
    // then untouched).
    int GetPlainText(zwstr& out);

    // A question-bank row: its body and, with withAnswer, its answer (the indexed form, whose
    // keys put the paragraphs back in their written order). 0 when the body does not load.
    int LoadFromExam(esQExam& exam, int withAnswer);

    // The place a paragraph of a bank row takes: its stored key, or for rows written before the
    // keys were kept 0 for a stem and 1 for an answer part, so all stems come first.
    static WORD OrderKey(DWORD version, WORD stored, int answer);

    int GetParagraphCount() const { return (int)m_paras.size(); }
    esPara* GetParagraph(int index) const { return m_paras[(size_t)index].get(); }
    esStyleSheet* GetStyleSheet() const { return m_pSheet.get(); }
    WORD GetParts() const { return m_wParts; }

private:
    void RemoveAllParagraphs();
    // Indexed exam data from the memory's start; answer: the answer's parts. 0 when refused
    // (an empty body, an unreadable version, damaged data).
    int LoadIndexed(zMemory& memory, int answer);
    // Inserted in front of the first paragraph after the first whose key is greater, else
    // appended: the first paragraph stays first, equal keys keep their arrival order.
    void Add(std::unique_ptr<esPara> para, WORD key);

    WORD m_wParts = 0;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::vector<std::unique_ptr<esPara>> m_paras;
    // Each paragraph's place in the question as it was written.
    std::vector<WORD> m_keys;
};

class esExamList
{
public:
    esExamList() = default;
    virtual ~esExamList() = default;
    Z_NO_COPY(esExamList);
    // Each item's whole question as plain exam data, one block per item appended to the array
    // (which owns them); an item that cannot be written is skipped.
    void CopyDataTo(zTypedPtrArray<zMemory>& blocks);

    int GetCount() const { return (int)m_items.size(); }
    int IsEmpty() const { return m_items.empty(); }
    esExamItem* GetAt(int index) const { return m_items[(size_t)index].get(); }
    // Appends the item and takes it over.
    esExamItem* Append(esExamItem* item)
    {
        m_items.emplace_back(item);
        return item;
    }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<esExamItem>> m_items;
};
