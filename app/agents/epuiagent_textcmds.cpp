// Text commands of the view agent: the upright style, a text position brought into view, and
// the bookmarks, added
// at the caret, deleted, gone to or cleared from the bookmarks dialog.
#include "app/agents/epuiviewagent.h"

#include "app/dialogs/text/epdlgbookmark.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/text/eseqline.h"

namespace
{
// The body text's controller.
constexpr UINT kBodyText = 1;
} // namespace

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
