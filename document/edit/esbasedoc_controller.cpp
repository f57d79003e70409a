// The document with its edit controller: the document makes and frees the one controller, finds
// it for the kinds of owner a caller may edit, binds it to a title's page and sets its whole text
// through it. Defined with the controller, which the document's own floor does not include.
#include <algorithm>
#include <string>
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"

esTextUI* esBaseDoc::GetTextUI()
{
    if (!m_pTUI) m_pTUI = new esTextUI(&m_sheet);
    return m_pTUI;
}

void esBaseDoc::OnEditPageRepaint()
{
    GetTextUI()->GetSelector()->RemoveModifyFlag(ES_SELM_REPAINT);
}

esTextUI* esBaseDoc::GetTUI(UINT kinds)
{
    if (!m_pTUI || !m_pTUI->IsValid()) return nullptr;
    return (m_pTUI->IsLocked() || m_pTUI->CheckUIType(kinds)) ? m_pTUI : nullptr;
}

void esBaseDoc::FreeTextUI()
{
    if (m_pTUI) m_pTUI->SetTextUI(nullptr);
    delete m_pTUI;
    m_pTUI = nullptr;
}

int esBaseDoc::SetActiveTitle(esPara* para)
{
    // Rows and pages are only trusted after the last change was laid out.
    if (!para || IsModified()) return 0;
    esBaseParaRow* first = para->GetFirstRow();
    if (!first || !first->isKindOf(esParaRow::ID())) return 0;
    esObject* cell = para->GetParent();
    if (!cell || !cell->isKindOf(esCell::ID())) return 0;
    zRect rect;
    esMainColumn* column = static_cast<esParaRow*>(first)->GetRectOnPage(rect, 0);
    if (!column) return 0;
    esObject* holder = cell->GetAboveObject(esDocPage::ID());
    if (!holder || holder->GetParent() != m_pPageList) return 0;
    esDocPage* page = static_cast<esDocPage*>(holder);
    if (m_pPageList->GetUpFlags(0x7) != 0x7) return 0;

    esTextUI* ui = GetTextUI();
    if (!ui->CheckUIType(ES_TUI_BODY))
    {
        // The page's body table binds the controller to the page list as its body text.
        esObject* body = cell->GetAboveObject((WORD)ES_UI_BODY);
        if (body) ui->SetTextUI(body);
        if (!ui->CheckUIType(ES_TUI_BODY)) return 0;
    }
    ui->CancelSel(ePos(para, 0, ES_TRIM_NORMAL));
    m_pPageList->SetActiveGPage(page->GetStartGPage() + column->m_wPageIndex, 0);
    return 1;
}

void esBaseDoc::ReleaseTextUI()
{
    if (esTextUI* ui = GetTUI(ES_TUI_ANY)) ui->SetTextUI(nullptr);
}

int esBaseDoc::SetTextContent(const WCHAR* text, int count)
{
    // The old pages go whole: the controller lets go of them first.
    ReleaseTextUI();
    m_pPageList->RemoveAllPages();
    esDocPage* page = InitFirstPage(ES_KIND_WRITING);
    if (!page || page->type() != ES_TYPE_TEXTPAGE) return 0;
    esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable();
    esTextUI* ui = GetTextUI();
    if (!top || !ui->SetTextUI(top)) return 0;

    // One paragraph a line whatever the file's line ends: a carriage return is the controller's
    // break, and a lone line feed would make it ask the user. The last line's end ends the text,
    // it opens no empty paragraph after it.
    std::u16string lines;
    const int n = text ? std::max(count, 0) : 0;
    lines.reserve((size_t)n);
    for (int i = 0; i < n; i++)
    {
        const WCHAR c = text[i];
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') continue;
        lines += c == u'\n' ? u'\r' : c;
    }
    if (!lines.empty() && lines.back() == u'\r') lines.pop_back();
    if (lines == u"\t")
    {
        // A flush of one character is taken as its key, and the Tab key indents: the tab is
        // typed as a character instead.
        ui->InsertOterTab(0);
    }
    else if (!lines.empty())
    {
        ui->InsertText(lines.data(), (UINT)lines.size(), 0);
        ui->EndCharEx(nullptr);
    }
    // The caret goes back to the start, where a user begins to read.
    ui->SetTextUI(nullptr);
    ui->SetTextUI(top);
    SetModifiedFlags(0);
    return 1;
}
