#pragma once
// Paragraphs: a paragraph line (esParaLine) is a text line of type code 4 with its composition
// word, and the paragraph (esPara) adds its bullet and its locating position, which quote items
// keep to order the paragraphs they refer to in the document.
//
// This share holds what positions, ranges, lines and the composition word read of a paragraph:
// its kind, its composition, the paragraph before it, whether it shows a bullet and whether it
// lists choices; styles, rows and layout come with the paragraph's own area.
#include <windows.h>
#include "document/style/escompos.h"
#include "document/text/estextline.h"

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

class esParaLine : public esTextLine
{
public:
    // A new paragraph line has type code 4 and the line extra 50.
    esParaLine();
    ES_TEXT_IDENTITY(esParaLine)

    // The composition word; bits 24 to 26 are the bullet type.
    const ESCOMPOS& GetCompos() const { return m_compos; }
    void SetCompos(const ESCOMPOS& compos) { m_compos = compos; }
    void SetCompos(DWORD compos) { m_compos = ESCOMPOS(compos); }
    int GetBulletType() const override { return m_compos.bullet(); }

protected:
    ESCOMPOS m_compos;
};

class esPara : public esParaLine
{
public:
    esPara() {}
    ES_TEXT_IDENTITY(esPara)

    // Whether the paragraph shows a bullet or number.
    int GetBullet() const { return GetBulletType() ? 1 : 0; }
    esTextLine* MakeNew() override { return new esPara(); }

    // 1 with p filled when the paragraph lies in a text cell of a table on a document page;
    // else 0 and p untouched. Paragraphs are not placed in cells yet: always 0.
    int GetLocatingPos(LOCATIONG_POINT& p) const;

    // The paragraph before this one in its box, or null.
    esPara* back() const;
    BOOL IsExam() const { return m_compos.IsExam(); }
    // The exam paragraph lists choices (the choice layout marks it).
    BOOL IsChoosePara(const esStyleSheet* sheet) const;
    void SetChoosePara(BOOL choices) { m_bChoices = choices; }

private:
    BOOL m_bChoices = 0;
};
