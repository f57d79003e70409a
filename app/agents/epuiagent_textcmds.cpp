// Text commands of the view agent: another program's MathType object turned into an equation,
// breaks, the upright style, a text position brought into view, and the bookmarks, added at the
// caret, deleted, gone to or cleared from the bookmarks dialog.
#include "app/agents/epuiviewagent.h"

#include <memory>

#include "app/dialogs/text/epdlgbookmark.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epoleitem.h"
#include "app/shell/services/epolemathtype.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esoleobject.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/import/docx/mtequation.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/shapes/esshapeole.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextsink.h"

namespace
{
// The body text's controller.
constexpr UINT kBodyText = 1;
// Body, frame and text-box texts: where breaks may go.
constexpr UINT kBreakText = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX;
constexpr int kUndoBreak = 508, kUndoConvertMathType = 670;

// The canvas of the object just before the caret when it holds one other program's object
// and nothing else; its embedder through embedder.
esCanvas* SingleOleCanvasBefore(esTextUI* ui, esEmbedder*& embedder)
{
    esTextLine* line = ui->GetCaretOwner();
    const int pos = ui->caret().Pos();
    embedder = line && pos > 0 ? dynamic_cast<esEmbedder*>(line->GetChrObj(pos - 1)) : nullptr;
    esCanvas* canvas = embedder ? embedder->GetCanvas() : nullptr;
    esShapeBase* only = canvas ? canvas->GetFirstChild() : nullptr;
    if (!only || only != canvas->GetLastChild() || only->type() != ES_TYPE_SHAPE_OLE) return nullptr;
    auto* shape = dynamic_cast<esShapeOle*>(only);
    esOleObject* ole = shape ? shape->GetOleObj() : nullptr;
    return ole && ole->GetOleItem() ? canvas : nullptr;
}
} // namespace

int epUIViewAgent::ConvertMathTypeObject()
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    esStyleSheet* sheet = GetStyleSheet();
    if (IsDetached() || !ui || !sheet) return 0;
    esEmbedder* embedder = nullptr;
    esCanvas* canvas = SingleOleCanvasBefore(ui, embedder);
    if (!canvas) return 0;
    auto* shape = static_cast<esShapeOle*>(canvas->GetFirstChild());
    auto* item = static_cast<epOleItem*>(shape->GetOleObj()->GetOleItem());
    std::unique_ptr<mtEquation> equation(epGetOleMathTypeEquation(item));
    if (!equation || equation->IsEmpty() || !equation->ConvertToLocalEquation(sheet)) return 0;
    std::unique_ptr<esTextItem> formula(equation->DetachEquation());
    esEquBox* box = formula ? formula->First() : nullptr;
    if (!box || !box->GetFirst() || !OnBeginModify(kUndoConvertMathType)) return 0;
    // The equation goes in behind the object, then the object goes as the character it is, so
    // that its line keeps no empty placeholder and undo brings it back.
    esTextLine* line = ui->GetCaretOwner();
    const int at = embedder->Pos();
    canvas->SetSelObj(nullptr, 3);
    ui->InsertEquation(box);
    esTextLine* end = ui->GetCaretOwner();
    const int endPos = ui->caret().Pos();
    const int inserted = end != line || endPos != at + 1;
    if (inserted)
    {
        ui->GetSelector()->Select(line, at, line, at + 1);
        ui->DeleteSel(0, 1);
        ui->CancelSel(ePos(end, end == line ? endPos - 1 : endPos, ES_TRIM_NORMAL));
    }
    const int done = OnEndModify(1, 0);
    if (done) UpdateCaret(1, 0);
    return inserted && done ? 1 : 0;
}

int epUIViewAgent::InsertBreak(int kind)
{
    esTextUI* ui = GetTUI(kBreakText);
    esTable* table = ui ? ui->GetActiveTable() : nullptr;
    // Only the page text and frame tables take breaks.
    if (IsDetached() || !table || (table->type() != ES_UI_BODY && table->type() != ES_UI_FRAMETABLE)) return 0;
    if (!OnBeginModify(kUndoBreak)) return 0;
    const int inserted = ui->InsertBreak(kind);
    const int done = OnEndModify(1, 0);
    if (done) UpdateCaret(1, 0);
    return inserted && done ? 1 : 0;
}

namespace
{
// The laid-out row of a paragraph's or an equation line's position.
esParaRow* RowAt(esTextLine* line, int pos)
{
    const ePos at(line, pos, ES_TRIM_NORMAL);
    if (auto* para = dynamic_cast<esPara*>(line)) return para->GetRow(at);
    if (auto* equation = dynamic_cast<esEQLine*>(line)) return equation->GetRow(at);
    return nullptr;
}
} // namespace

int epUIViewAgent::SetFontUpright(DWORD flags)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        OnEndModify(1, 0);
        return 0;
    }
    esUpdateRect area(GetActiveGPage(), m_nZoom);
    const int result = ui->OnFontUpright(flags, &area);
    if (result == 1)
    {
        // Only the caret's letter changed: its area is repainted without a new layout.
        OnEndModify(0, 0);
        Update(&area, result);
        return 1;
    }
    const int done = OnEndModify(1, 0);
    if (done) ShowCaret(0);
    return done;
}

void epUIViewAgent::ShowTextPosition(esTextLine* line, int pos)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list || !line) return;
    esObject* up = line->SearchUp(ES_LEVEL_PAGE);
    auto* page = up && up->type() == ES_TYPE_TEXTPAGE ? dynamic_cast<esDocPage*>(up) : nullptr;
    esParaRow* row = page ? RowAt(line, pos) : nullptr;
    if (!row) return;
    zRect rect;
    esMainColumn* column = row->GetRectOnPage(rect, 1);
    if (!column) return;
    const int global = page->GetStartGPage() + column->m_wPageIndex;
    if (!m_pDocument->IsSinglePageMode())
    {
        const RECT shown = rect;
        ShowDocRect(global, &shown);
    }
    else if (list->GPageToPPage(global) == list->GetActivePPage())
        ScrollPageIntoView(1);
    else
        GotoPage(global);
}

void epUIViewAgent::ShowParagraph(esPara* para, int)
{
    ShowTextPosition(para, 0);
}

int epUIViewAgent::CanEditBookmarks()
{
    esTextUI* ui = GetTUI(kBodyText);
    return ui && ui->IsSingleLineMode(0) ? 1 : 0;
}

int epUIViewAgent::EditBookmarks()
{
    if (!CanEditBookmarks()) return 0;
    epDlgBookMark dialog(GetDocument(), GetMainFrame());
    if (dialog.DoModal() != IDOK) return 0;
    return RunBookmarkAction(dialog.GetAction(), dialog.GetBookmarkName());
}

int epUIViewAgent::RunBookmarkAction(int action, const WCHAR* name)
{
    esDocument* doc = GetDocument();
    esPageList* list = GetPageList();
    if (IsDetached() || !doc || !list || action == EP_BOOKMARK_NONE) return 0;
    if (action == EP_BOOKMARK_CLEAR)
    {
        doc->RemoveAllBookmarks();
        Invalidate();
        return 1;
    }
    if (!name) return 0;
    int done = 0;
    switch (action)
    {
    case EP_BOOKMARK_ADD:
        done = doc->InsertBookMark(name);
        break;
    case EP_BOOKMARK_DELETE:
        done = doc->DeleteBookMark(name);
        break;
    case EP_BOOKMARK_GOTO:
    {
        POINT at{};
        const int global = list->GetMarkPosition(name, at);
        if (global < 0) return 0;
        if (doc->IsSinglePageMode())
            SetActivePage(list->GPageToPPage(global), 1);
        else
        {
            const RECT mark{at.x, at.y, at.x, at.y};
            ShowDocRect(global, &mark);
        }
        return 1;
    }
    default:
        return 0;
    }
    if (done) Invalidate();
    return done;
}
