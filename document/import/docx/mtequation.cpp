// A MathType equation read into a formula: the record loop, the LaTeX record that can stand for
// the whole equation, validation and the hand-over of fonts to a document; with the parts of the
// reader state that need the equation (its font sheet and base size).
#include "document/import/docx/mtequation.h"
#include <memory>
#include <string>
#include "document/formula/estemplates.h"
#include "document/import/mtarchive.h"
#include "document/import/tex/txdocreader.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
// A LaTeX record shorter than its marker is skipped.
const int kTexMinRecord = 20;
// "TeX Input Language" and its zero.
const char16_t kTexMarker[] = u"TeX Input Language";
// The 18 characters of the marker plus its closing zero.
const int kTexMarkerUnits = 19;
// The flags of the equation's first box.
const WORD kMtFirstBoxFlags = 8;
const WORD kMtNewBoxFlags = 16;
} // namespace

mtEquation::mtEquation() : m_pFormula(new esTmplBrace()), m_pFonts(new esFontSheet())
{
}

mtEquation::~mtEquation()
{
    delete m_pFormula;
    delete m_pFonts;
}

int mtEquation::ReadMTEF(mtArchive& ar, mtMtefReader* reader)
{
    // A formula is filled once: a second call finds the first box already there and answers 0
    // without reading anything.
    if (!m_pFormula || !m_pFonts || m_pFormula->First()) return 0;
    m_pFormula->AddChild(1, kMtNewBoxFlags);
    m_pFormula->SetFontIndexs(m_pFonts);
    esEquBox* box = m_pFormula->First();
    if (!box) return 0;
    box->SetFlags(kMtFirstBoxFlags);
    for (;;)
    {
        BYTE tag = 0, options = 0;
        if (!ar.ReadTag(tag, options)) return 0;
        // The line is fetched again for each record, because a pile record works on the whole box
        // and not on this line.
        auto* line = static_cast<esEQLine*>(box->GetFirst());
        if (!line) return 0;
        // Below version 3 this runs before any record but a character is handled, the end record
        // included, so it also happens once more before the loop returns.
        if (ar.GetVersion() < 3 && tag != MT_CHAR) line->ReadStockChars(ar, reader);
        switch (tag)
        {
        case MT_END: return 1;
        case MT_PILE:
            if (!box->ReadMathType(ar, m_pFonts, reader, options)) return 0;
            break;
        case MT_LINE:
            if (!ar.ReadLineOptions(options)) return 0;
            // A line flagged as null has no content to read; only its options are consumed.
            if (!(options & MT_OPT_LINE_NULL) && !line->mtReadMTEF(ar, m_pFonts, reader)) return 0;
            break;
        case MT_TEX:
        {
            const int tex = ReadForTeX(ar);
            // Both 1 and 0 end the whole equation here, as built or as failed. Only -1 continues
            // with the next record.
            if (tex >= 0) return tex;
            break;
        }
        default:
            if (!line->mtRecPro(tag, options, ar, m_pFonts, reader)) return 0;
            break;
        }
    }
}

int mtEquation::ReadForTeX(mtArchive& ar)
{
    int n = 0;
    if (!ar.ReadUInt(n)) return 0;
    // The short record's content is still skipped, so that the next ReadTag starts at a tag and
    // not inside this record.
    if (n < kTexMinRecord) return ar.Skip((DWORD)n) ? -1 : 0;
    std::u16string text;
    if (!ar.ReadWideBytes(text, (DWORD)n)) return 0;
    // The comparison takes in the zero, so a text that merely begins with these words and runs on
    // does not match.
    if (text.compare(0, kTexMarkerUnits, kTexMarker, kTexMarkerUnits) != 0) return -1;
    esEquBox* box = m_pFormula ? m_pFormula->First() : nullptr;
    if (!box) return -1;
    txDocReader tex(emark_latex);
    const WCHAR* latex = reinterpret_cast<const WCHAR*>(text.c_str()) + kTexMarkerUnits;
    // At the minimum of n = 20, one unit of LaTeX is left after the 19 of the marker. When the
    // LaTeX cannot be read, the answer is -1 and the records that follow supply the equation.
    return tex.ReadLine(m_pFonts, latex, n - kTexMarkerUnits, box) ? 1 : -1;
}

int mtEquation::IsEmpty() const
{
    esEquBox* box = m_pFormula ? m_pFormula->First() : nullptr;
    if (!box) return 1;
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
        if (l->length() > 0) return 0;
    return 1;
}

int mtEquation::CheckValid() const
{
    if (!m_pFormula) return 0;
    esEquBox* box = m_pFormula->First();
    esTextLine* line = box ? box->GetFirst() : nullptr;
    if (!line) return 1;
    static const WCHAR mark[3] = {0x6821, 0x56ED, 0x53F7};
    // The bound keeps i + 2 inside the line: a line of three characters is tested once, a shorter
    // one not at all.
    for (int i = 0; i + 2 < line->length(); i++)
        if (line->GetAt(i) == mark[0] && line->GetAt(i + 1) == mark[1] && line->GetAt(i + 2) == mark[2]) return 0;
    return 1;
}

int mtEquation::ConvertToLocalEquation(esStyleSheet* sheet)
{
    if (!m_pFormula || !m_pFonts || !sheet) return 0;
    m_pFonts->BeginSubmitFonts(sheet);
    // The font indexes are replaced between Begin and End, while the font sheet still exists; the
    // correction against the style sheet follows once they are final.
    m_pFormula->ReplaceFontIndex(m_pFonts);
    m_pFonts->EndSubmitFonts();
    Correction(sheet);
    delete m_pFonts;
    // The null pointer also marks the equation as converted: DetachEquation refuses until it is
    // set, and a second conversion answers 0.
    m_pFonts = nullptr;
    return 1;
}

int mtEquation::Correction(esStyleSheet* sheet)
{
    for (int b = 0; b < m_pFormula->GetBoxCount(); b++)
        for (esTextLine* l = m_pFormula->box(b)->GetFirst(); l; l = l->m_pNext) l->Correction(sheet, 0, 0);
    esEquBox* first = m_pFormula->First();
    return first && first->GetFirst() && first->GetFirst()->length() > 0 ? 1 : 0;
}

esTextItem* mtEquation::DetachEquation()
{
    if (m_pFonts || !m_pFormula) return nullptr;
    esTmplBrace* formula = m_pFormula;
    // Ownership leaves here, so the destructor deletes nothing and a second call returns null.
    m_pFormula = nullptr;
    if (!formula->First())
    {
        delete formula;
        return nullptr;
    }
    return formula;
}

// ---------------------------------------------------------------- the reader's equation

esFontSheet* mtMtefReader::TargetSheet() const
{
    return m_pEquation ? m_pEquation->GetFontSheet() : m_pSheet;
}

int mtMtefReader::BaseSize() const
{
    // 1200 is 12 points, used while no equation is being read.
    return m_pEquation ? m_pEquation->GetBaseSize() : 1200;
}

void mtMtefReader::InitFontSheet(esFontSheet* sheet)
{
    if (!sheet || m_typeSizes.empty() || m_styles.empty()) return;
    // The first type size is taken as the full size; it becomes the equation's base size, the
    // height of each font already in the sheet, and the active height.
    const int full = GetFullFontSize(m_typeSizes[0]);
    if (m_pEquation) m_pEquation->SetBaseSize(full);
    sheet->EnumStyle([full](esFont* f) { f->SetFontHeight(full); });
    sheet->SetActiveFontHeight(full);
}

int mtMtefReader::ReadData(mtArchive& ar)
{
    return m_pEquation ? m_pEquation->ReadMTEF(ar, this) : 0;
}

mtEquation* mtMtefReader::GetMathTypeEquation()
{
    if (m_pEquation || m_data.empty() || m_nExpected != -1) return nullptr;
    mtArchive ar(m_data.data(), (DWORD)m_data.size());
    if (!ReadHeader(ar)) return nullptr;
    std::unique_ptr<mtEquation> equation(new mtEquation());
    // The pointer is lent only for the duration of ReadData, so that TargetSheet, BaseSize and
    // InitFontSheet work on this equation. It is cleared before either return, because the
    // equation may be deleted there and the reader would keep a dangling pointer.
    m_pEquation = equation.get();
    const int ok = ReadData(ar);
    m_pEquation = nullptr;
    if (!ok || equation->IsEmpty()) return nullptr;
    return equation.release();
}
