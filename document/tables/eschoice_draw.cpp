// A choice mark's label: laid out from the exam style in the choice-label font, drawn on the
// baseline, and written as plain text behind a tab.
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/estextline.h"

namespace
{
// The render flag that shows tab and other formatting marks.
const DWORD kChoiceShowMarks = 0x2000000;
} // namespace

esChoice::~esChoice() = default;

void esChoice::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    if (!IsModified() || !sheet) return;
    esFont* font = sheet->GetGivenFont(ES_GIVEN_CHOICE_LABEL, m_wFont, zoom);
    const int H = font ? font->GetFontHeight() : 0;
    esStyleSheet* owner = sheet->GetOwner();
    m_abc = ABC{};
    if (owner && IsValid() && font)
    {
        ABC abc{};
        const zwstr text = owner->GetExamStyle()->BuildChoice(m_nNumber, abc);
        if (!m_pLabel) m_pLabel = std::make_unique<esMiniText>();
        m_pLabel->SetText(text);
        // A lone letter gets a cell as wide as A, so that letter labels share one width.
        const WCHAR only = abc.abcB == 1 && abc.abcA >= 0 && abc.abcA < text.GetLength() ? text.GetAt((unsigned)abc.abcA) : 0;
        m_pLabel->RecalcLayout(gdc, sheet, font, only >= u'A' && only <= u'Z' ? abc.abcA : -1, 0);
        m_pLabel->GetVerticalMetric(m_nAscent, m_nDescent);
        // A font under 4 units high has no quarter to cut to.
        const int q = H / 4 > 0 ? H / 4 : 1;
        m_abc.abcB = (UINT)((m_pLabel->GetWidth() / q + 2) * q);
    }
    else
    {
        if (m_pLabel) m_pLabel->SetText(nullptr, 0);
        m_abc.abcB = (UINT)(H > 0 ? H / 2 : 0);
        if (font)
            font->GetAscDesc(m_nAscent, m_nDescent);
        else
            m_nAscent = m_nDescent = 0;
    }
    EraseModifyFlags(0);
}

void esChoice::Draw(esRender* render, esDrawInfo*, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet) return;
    OffXY(x, y);
    esFont* font = sheet->GetGivenFont(ES_GIVEN_CHOICE_LABEL, m_wFont, zoom);
    if (!font) return;
    if (IsValid())
    {
        if (m_pLabel && m_pLabel->IsValid()) m_pLabel->Draw(render, font, x, y + m_nAscent);
    }
    // With formatting marks shown an unnumbered mark shows where it stands.
    else if (render->IsShow(kChoiceShowMarks))
        esTextLine::DrawDockingPos(render, x, y + m_nAscent, font);
}

void esChoice::GetText(zArchive& ar)
{
    ar.WriteWord(9);
    if (IsValid() && m_pLabel) m_pLabel->GetText(ar);
}
