#pragma once
// Paragraphs: so far their locating position, which quote items keep to order the paragraphs
// they refer to in the document, and what the composition word reads of a paragraph: its
// composition, the paragraph before it and whether it lists choices.
#include <windows.h>
#include "document/style/escompos.h"

class esStyleSheet;

// Three unsigned keys that locate a paragraph in the document (its page, its text cell with the
// first row in the high word and the first column in the low word, and the paragraph's own
// value); larger keys lie further on.
struct LOCATIONG_POINT
{
    DWORD dwPage;
    DWORD dwCell;
    DWORD dwValue;
};

class esPara
{
public:
    esPara() = default;
    esPara(const esPara&) = delete;
    esPara& operator=(const esPara&) = delete;
    virtual ~esPara() = default;

    // 1 with p filled when the paragraph lies in a text cell of a table on a document page;
    // else 0 and p untouched. Paragraphs are not placed in cells yet: always 0.
    int GetLocatingPos(LOCATIONG_POINT& p) const;

    // The paragraph before this one in its box, or null. Borrowed; the box keeps the chain.
    esPara* back() const { return m_pBack; }
    void SetBack(esPara* para) { m_pBack = para; }
    const ESCOMPOS& GetCompos() const { return m_compos; }
    void SetCompos(const ESCOMPOS& compos) { m_compos = compos; }
    BOOL IsExam() const { return m_compos.IsExam(); }
    // The exam paragraph lists choices (the choice layout marks it).
    BOOL IsChoosePara(const esStyleSheet* sheet) const;
    void SetChoosePara(BOOL choices) { m_bChoices = choices; }

private:
    esPara* m_pBack = nullptr;
    ESCOMPOS m_compos;
    BOOL m_bChoices = 0;
};
