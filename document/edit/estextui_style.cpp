// Character restyling through the controller: the style shield that restyling keeps, the test
// for a layout placeholder's text box, and the selection (or the whole text) restyled by the font
// typing rules.
#include "document/edit/estextui.h"

#include "document/core/epinput.h"
#include "document/segments/essegplaceholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esselitem.h"
#include "document/tables/estextbox.h"
#include "document/text/erange.h"
#include "document/text/esfonttyper.h"
#include "document/text/estextline.h"

namespace
{
// The shield bits a narrowed shield keeps (the kind bits and the switch), and the controller's
// own two: a small selection and Shift held.
const DWORD kStyleShieldNarrow = 0x80038000;
const DWORD kStyleShieldSmallSel = 0x400000;
const DWORD kStyleShieldShift = 0x800000;
// The placeholder segment's type code while it is empty.
const WORD kStylePlaceHolderType = 0xAFFF;
// The three typing kinds, in the order a whole restyle takes them.
const DWORD kStylizeKinds[] = {0x40000, 0x80000, 0x100000};
} // namespace

DWORD esTextUI::GetStyleShield() const
{
    DWORD extra = 0;
    // Asking for the mode changes nothing; it is not const only for the walk it makes.
    if (const_cast<esTextUI*>(this)->IsSmallSelMode()) extra |= kStyleShieldSmallSel;
    if (IsKeyDown(VK_SHIFT)) extra |= kStyleShieldShift;
    if (extra) return esFontSheet::get_shield(kStyleShieldNarrow) | extra;
    return esFontSheet::get_shield(0xFFFFFFFF);
}

int esTextUI::IsPlaceHolderTextBox()
{
    esTextBox* box = GetTB();
    esObject* parent = box ? box->GetParent() : nullptr;
    if (!parent || parent->type() != kStylePlaceHolderType || !parent->isKindOf(esSegPlaceHolder::ID())) return 0;
    const esTextBox* saved = static_cast<esSegPlaceHolder*>(parent)->GetHolderBox();
    return !saved || saved->IsEmpty() ? 1 : 0;
}

void esTextUI::OnStylizeFont(DWORD typingKind, DWORD shield)
{
    UpdateActiveFont(3);
    if (m_pSheet && m_selector.first())
    {
        esFontTyper typer(m_pSheet, typingKind, shield);
        m_selector.EnumSelLineEx([&](const eRange& range, esCaret*) {
            if (esTextLine* line = range.pos1().Owner()) line->StylizeFonts(&typer, range, esObject::GetUndo());
            return 0;
        });
    }
    UpdateActiveFont(2);
    if (m_pSheet) m_pSheet->SetActiveFontType(typingKind);
}

void esTextUI::OnStylizeText()
{
    if (!m_pSheet) return;
    // The three typing kinds one after the other over each piece, so that what one pass leaves
    // as plain text the next may still claim.
    esFontTyper typer(m_pSheet, 0, 0xFF);
    const auto passes = [&](esTextLine* line, const eRange& range) {
        for (DWORD kind : kStylizeKinds)
        {
            typer.SetMode(kind);
            line->StylizeFonts(&typer, range, esObject::GetUndo());
        }
    };
    if (m_selector.first())
    {
        m_selector.EnumSelLineEx([&](const eRange& range, esCaret*) {
            if (esTextLine* line = range.pos1().Owner()) passes(line, range);
            return 0;
        });
    }
    else
        EnumTextLines(0, [&](esTextLine* line) {
            passes(line, eRange(line, 0, line->length()));
            return 0;
        });
    UpdateActiveFont(2);
}

void esTextUI::RemoveAllBlankBoxs()
{
    if (!m_selector.first()) return;
    m_selector.EnumSelLineEx([](const eRange& range, esCaret* at) {
        if (esTextLine* line = range.GetLine1()) line->RemoveBlankBoxs(range.GetStart(), range.GetEnd(), at);
        return 0;
    });
}
