#pragma once
// One question taken out of a document, the clipboard or a bank (its paragraphs with a private
// style sheet), and an ordered list of them.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/zarchive.h"

class esPara;
class esStyleSheet;

class esExamItem
{
public:
    esExamItem();
    virtual ~esExamItem();
    esExamItem(const esExamItem&) = delete;
    esExamItem& operator=(const esExamItem&) = delete;

    // One question record of an exam-data block: the sheet's version, the sheet and count
    // paragraphs. Damaged data raises the memory exception to the caller; a version this
    // program cannot read gives 0.
    int LoadFromData(zArchive& ar, WORD count);

    int GetParagraphCount() const { return (int)m_paras.size(); }
    esPara* GetParagraph(int index) const { return m_paras[(size_t)index].get(); }
    esStyleSheet* GetStyleSheet() const { return m_pSheet.get(); }
    WORD GetParts() const { return m_wParts; }

private:
    void RemoveAllParagraphs();

    WORD m_wParts = 0;
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::vector<std::unique_ptr<esPara>> m_paras;
};

class esExamList
{
public:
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
