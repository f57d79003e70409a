// Index translation between two documents' style sheets through the destination sheet's
// conversion operations; nothing is cached, since a repeated conversion finds its first result.
#include "document/style/esstyleexchanger.h"
#include "document/animation/esrole.h"
#include "document/exam/esques.h"
#include "document/style/esstylesheet.h"

// Translates what a copied object refers to into terms of the receiving document. Plain indexes go
// to the destination sheet's matching conversion together with the source sheet, which tells it
// where the index comes from. Bullet styles, roles and questions arrive as objects instead:
// bullets and questions are filed in a sheet's list, while a role is returned unlisted.
WORD esStyleExchanger::GetFontIdx(WORD index) const
{
    return m_pDestSheet && index != 0xFFFF ? m_pDestSheet->ConvertFontIndex(index, m_pSrcSheet) : index;
}

WORD esStyleExchanger::GetParaIdx(WORD index) const
{
    if (!m_pDestSheet || index == 0xFFFF) return index;
    // The conversion takes a callback for a paragraph style; nothing needs doing to the style
    // here, so it is empty.
    return m_pDestSheet->ConvertParaIndex(index, m_pSrcSheet, [](esParaStyle*) {});
}

WORD esStyleExchanger::GetCellIdx(WORD index) const
{
    return m_pDestSheet && index != 0xFFFF ? m_pDestSheet->ConvertCellIndex(index, m_pSrcSheet) : index;
}

WORD esStyleExchanger::GetBoxIdx(WORD index) const
{
    return m_pDestSheet && index != 0xFFFF ? m_pDestSheet->ConvertBoxIndex(index, m_pSrcSheet) : index;
}

WORD esStyleExchanger::GetStringIdx(WORD index) const
{
    return m_pDestSheet && index != 0xFFFF ? m_pDestSheet->ConvertStringIndex(index, m_pSrcSheet) : index;
}

WORD esStyleExchanger::GetImageIdx(WORD index) const
{
    return m_pDestSheet && index != 0xFFFF ? m_pDestSheet->ConvertImageIndex(index, m_pSrcSheet) : index;
}

WORD esStyleExchanger::GetDimeIdx(WORD index) const
{
    return m_pDestSheet && index != 0xFFFF ? m_pDestSheet->ConvertDimeIndex(index, m_pSrcSheet) : index;
}

WORD esStyleExchanger::GetBltIdx(esBultStyle* style) const
{
    esStyleSheet* sheet = m_pDestSheet ? m_pDestSheet : m_pSrcSheet;
    if (!sheet)
    {
        // The caller has given the style away, so it is deleted here when there is no list to take
        // it.
        delete style;
        return 0;
    }
    // Both indexes still count in the source sheet. They must be translated before the list
    // lookup, which may destroy the style in favour of an equal one. Without a destination they
    // are already right.
    if (style && m_pDestSheet)
    {
        style->m_wFont = m_pDestSheet->ConvertFontIndex(style->m_wFont, m_pSrcSheet);
        style->m_wEdge = m_pDestSheet->ConvertEdgeIndex(style->m_wEdge, m_pSrcSheet);
    }
    const int index = sheet->m_bulletSheet.GetIndex(style);
    return index < 0 ? (WORD)0xFFFF : (WORD)index;
}

esImageObj* esStyleExchanger::GetImage(WORD index) const
{
    if (index == 0xFFFF) return nullptr;
    // The copy stays in its document, so the index already names an entry of the source's picture
    // list.
    if (!m_pDestSheet) return m_pSrcSheet ? m_pSrcSheet->m_imageSheet.GetObj(index) : nullptr;
    return m_pDestSheet->m_imageSheet.GetObj(m_pDestSheet->ConvertImageIndex(index, m_pSrcSheet));
}

esRole* esStyleExchanger::CopyRole(const esRole* role) const
{
    if (m_bFixed || !role) return nullptr;
    esRole* copy = role->Clone();
    // The copy is in no list yet, so it must not keep an index that belongs to the original.
    copy->m_wIndex = 0xFFFF;
    // The role copies what it holds of other styles through this exchanger.
    copy->CopyFrom(role, const_cast<esStyleExchanger*>(this));
    return copy;
}

esQues* esStyleExchanger::CopyExam(esPara* para, const esQues* exam) const
{
    esStyleSheet* sheet = GetDestSheet();
    if (!exam || !sheet) return nullptr;
    esQues* copy = new esQues();
    if (exam->GetState() & 0x8000) copy->SetModified();
    // The list takes the record over, so it is bound to the paragraph only once it has a place
    // there.
    if (sheet->m_quesSheet.GetIndex(copy) < 0) return nullptr;
    copy->Bind(para);
    return copy;
}
