// The format brush: the format at the caret is picked up once and painted onto the next
// selection the user makes, as one command.
#include "document/edit/estextui.h"
#include "document/edit/estextui_internal.h"

#include "document/core/esprop.h"
#include "document/tables/esselitem.h"
#include "document/formula/estemplates.h"
#include "document/text/erange.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"

namespace
{
// The brush kinds: the font, the paragraph format.
const UINT kBrushFont = 2;
const UINT kBrushParagraph = 3;
const UINT kBrushTmplBox = 4;
// The framed box's property group.
const WORD kTmplBoxGroup = 0x6100;
// What the paragraph brush carries (the paragraph families of the property bag).
const DWORD kBrushParaParts = 26;
// Every member of a font but its identity.
const DWORD kBrushFontParts = 0xFFFFF0;
} // namespace

UINT esTextUI::OnBrushFormat(UINT type)
{
    if (type == 0)
    {
        m_nBrushType = 0;
        if (!m_pBrushProps) m_pBrushProps = std::make_shared<esPropManager>(m_pSheet);
        m_pBrushProps->RemoveAllItems();
        const esTextLine* line = caret().Owner();
        const int state = GetSelState();
        if (state == 0 && line && line->type() == ES_TYPE_PARA)
        {
            LoadProp(m_pBrushProps.get(), kBrushParaParts);
            m_pBrushProps->SetAllModifyFlags(0);
            return m_nBrushType = kBrushParagraph;
        }
        esTmplBox* box = state == 0 ? estextui::OwningTmplBox(line) : nullptr;
        if (box && box->GetStyle() == 0)
        {
            box->LoadProp(m_pBrushProps.get(), estextui::kTmplBoxPart);
            m_pBrushProps->SetAllModifyFlags(0);
            return m_nBrushType = kBrushTmplBox;
        }
        if ((state == 1 || GetFB()) && m_pSheet)
        {
            if (!m_pBrushFont) m_pBrushFont = std::make_shared<esFont>();
            m_pBrushFont->CopyFrom(*m_pSheet->GetActiveFont());
            return m_nBrushType = kBrushFont;
        }
        return 0;
    }
    if (type != m_nBrushType) return 0;
    if (type == kBrushFont && m_pBrushFont)
    {
        if (m_selector.GetCommonParent()) OnModifyFonts(m_pBrushFont.get(), kBrushFontParts, esFontSheet::get_shield(0xFFFFFFFF));
    }
    else if (type == kBrushParagraph && m_pBrushProps)
    {
        const esTextLine* line = caret().Owner();
        if (line && line->type() == ES_TYPE_PARA) SaveProp(m_pBrushProps.get(), kBrushParaParts);
    }
    else if (type == kBrushTmplBox && m_pBrushProps)
        BrushTmplBoxFormat(m_pBrushProps.get());
    return 0;
}

int esTextUI::BrushTmplBoxFormat(esPropManager* props)
{
    if (!props || !props->FindGroup(kTmplBoxGroup) || GetSelState() == ES_SS_MULTI) return 0;
    if (const esSelItem* only = m_selector.first())
    {
        int count = 0;
        m_selector.EnumSelLine([&](const eRange& range) {
            if (esTextLine* line = range.GetLine1()) count += line->BrushTmplBox(props, range.GetStart(), range.GetEnd());
            return 0;
        });
        if (count > 0) return 1;
        // No box in the selection: one line's selected text goes into a new box of the format.
        if (only->next() || only->GetSite1().Owner() != only->GetSite2().Owner()) return 0;
        esStyleSheet* sheet = m_pSheet;
        OnInsertChrObj(1, [props, sheet](esTextLine*) -> esChrObj* {
            auto* box = new esTmplBox();
            box->CreateFromProps(props);
            box->OnCreate(sheet);
            return box;
        });
        return 1;
    }
    esTmplBox* box = estextui::OwningTmplBox(caret().Owner());
    if (!box) return 0;
    if (box->GetStyle() == 0) box->SaveProp(props, estextui::kTmplBoxPart);
    return 1;
}
