// A press on an object standing in the text: a choice box opens its answer dialog; a picture's
// canvas is taken up for its own menu and layouts; a note reference takes the caret into its note.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/text/epdlgbookmarkex.h"
#include "app/exam/epdlganswerbox.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/tables/esintext.h"

namespace
{
const WORD kTypeChoiceBox = 38;
const WORD kTypeNote = 192;
} // namespace

int epDocView::EditTextObjectAt(POINT docPt)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    esChrObj* obj = ui ? ui->GetTextObj(m_agent.GetActiveGPage(), zPoint(docPt.x, docPt.y)) : nullptr;
    if (obj && obj->type() == kTypeChoiceBox)
    {
        // The box's options, answer and score; no undo step, the document only marked changed.
        if (epEditChoiceBox(static_cast<esChoiBox*>(obj), m_agent.GetStyleSheet(), this))
            if (esDocument* doc = m_agent.GetDocument()) doc->NotifyDocumentChange(1);
        return 1;
    }
    if (obj && obj->type() == kTypeNote)
    {
        // A note reference takes editing into the note's own text.
        if (!ui->SetNoteUI(obj)) return 0;
        m_agent.UpdateCaret(1, 0);
        return 1;
    }
    if (!obj || obj->type() != 64) return 0;
    esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
    // A canvas in a line stands in no list of its own: the page list's canvas list holds the
    // active one.
    esPageList* pages = m_agent.GetPageList();
    esCanvasList* list = canvas && pages ? pages->GetCanvasList() : nullptr;
    if (!list) return 0;
    list->SetActiveCanvas(canvas);
    // The text lets go while its picture is worked on.
    pages->CheckSetTextUI(1);
    RefreshView();
    return 1;
}

int epDocView::EditBookMarkAt(int gpage, POINT docPt)
{
    esPageList* pages = m_agent.GetPageList();
    esDocument* doc = m_agent.GetDocument();
    esTmplBookMark* mark = pages && doc ? pages->GetBookMark(gpage, docPt) : nullptr;
    if (!mark) return 0;
    epDlgBookMarkEx dialog(doc, mark, (CWnd*)m_agent.GetMainFrame());
    const INT_PTR result = m_agent.DoModal(&dialog, FALSE);
    if (result == IDOK)
        doc->RenameBookMark(mark, dialog.GetBookmarkName());
    else if (result == EP_BOOKMARKEX_DELETE)
        doc->DeleteBookMark(dialog.GetBookmarkName());
    else
        return 1;
    RefreshView();
    return 1;
}
