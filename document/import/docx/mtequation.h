#pragma once
// One MathType equation under construction (mtEquation): the records read into a formula of
// its own with a font sheet of its own, then handed to a document's style sheet.
//
// The MTEF bytes come from mtMtefReader (document/import/mtarchive.h), whose
// GetMathTypeEquation builds one of these; the caller owns the answer, converts it
// (ConvertToLocalEquation) and takes the formula (DetachEquation).
#include <windows.h>
#include "base/znocopy.h"

class esFontSheet;
class esStyleSheet;
class esTextItem;
class esTmplBrace;
class mtArchive;
class mtMtefReader;

class mtEquation
{
public:
    mtEquation();
    ~mtEquation();
    Z_NO_COPY(mtEquation);

    // The records of one equation up to its end record into the formula's first box; 0 on a
    // failing record, data ending first, or a formula that already holds a box.
    int ReadMTEF(mtArchive& ar, mtMtefReader* reader);
    // One LaTeX record: 1 when the equation was built from it, -1 when reading goes on with the
    // next record, 0 when the record is cut short.
    int ReadForTeX(mtArchive& ar);
    // No formula, or every line of its first box empty.
    int IsEmpty() const;
    // 0 without formula, or when the first line holds U+6821 U+56ED U+53F7 in a row.
    int CheckValid() const;
    // Hands the collected fonts to the sheet and corrects every line; 0 without formula or
    // font sheet (already converted).
    int ConvertToLocalEquation(esStyleSheet* sheet);

    esTmplBrace* GetEquation() const { return m_pFormula; }
    // The formula, the caller's from now on; null before conversion, and null (deleted) when it
    // has no box.
    esTextItem* DetachEquation();

    esFontSheet* GetFontSheet() const { return m_pFonts; }
    // Hundredths of a point.
    int GetBaseSize() const { return m_nBaseSize; }
    void SetBaseSize(int size) { m_nBaseSize = size; }

protected:
    // Every line of every box corrected against the sheet; 1 when the first line holds text.
    int Correction(esStyleSheet* sheet);

private:
    int m_nBaseSize = 1050;
    esTmplBrace* m_pFormula;
    esFontSheet* m_pFonts;
};
