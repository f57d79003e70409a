// Page-level commands of the view: deleting a page, and another file read into the open
// document (a document of the program's own, a .docx package or plain text). An inserted file
// is outside input: every reader stays the bounded one of the library, and a failure leaves
// the open document as it was.
#include "app/agents/epuiviewagent.h"
#include "base/znocopy.h"

#include <afxwin.h>
#include <ole2.h>

#include <memory>
#include <string>

#include "app/dialogs/page/epdlgdocprop.h"
#include "app/dialogs/page/epdlgheaderfooter.h"
#include "app/dialogs/page/epdlgnewpage.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "base/zzip.h"
#include "document/core/zoledoc.h"
#include "document/core/esprop.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/import/docx/esoxmlreader.h"

namespace
{
const WORD kIdsDeletePageAsk = 3208;
const WORD kIdsInsertDocxFailed = 3801;
const WORD kIdsInsertCannotOpen = 3802;
const WORD kIdsInsertFailed = 3803;
// OK/Cancel with the question icon.
const UINT kDeleteAskStyle = MB_OKCANCEL | MB_ICONQUESTION;
// The undo step of the header and footer dialog, and the page modes it may switch to.
const int kUndoHeaderFooter = 306;
const int kHfPageModeHeader = 2;
const int kHfPageModeFooter = 3;

// A scratch document without a host, released on every path.
struct ScratchDocument
{
    ScratchDocument() : doc(new epDocument(nullptr)) { doc->AddRef(); }
    ~ScratchDocument() { doc->Release(); }
    Z_NO_COPY(ScratchDocument);
    epDocument* doc;
};

// 1 when the read document went in whole; a failed insertion is no success.
int InsertRead(esDocument* into, esDocument* read)
{
    return into->InsertDocument(read) ? 0 : -1;
}

int InsertOwnFormat(esDocument* into, const WCHAR* path)
{
    ScratchDocument scratch;
    UINT read = 0;
    try
    {
        read = scratch.doc->OpenDocument(path);
    }
    catch (CException* e)
    {
        e->Delete();
        return -1;
    }
    if (read != 0) return (int)read;
    return InsertRead(into, scratch.doc);
}

// -2 when the file is no zip package, else the package's result.
int InsertPackage(esDocument* into, const WCHAR* path)
{
    zipArchive zip(path);
    if (!zip.Open()) return -2;
    int result = 1;
    {
        ScratchDocument scratch;
        try
        {
            esOxmlReader reader(*scratch.doc);
            if (reader.ReadDocument(&zip)) result = InsertRead(into, scratch.doc);
        }
        catch (CException* e)
        {
            e->Delete();
            result = 1;
        }
    }
    // Read only: the user's file is never rewritten.
    zip.Discard();
    return result;
}

int InsertText(esDocument* into, const WCHAR* path)
{
    ScratchDocument scratch;
    try
    {
        if (!scratch.doc->ReadTextFile(path)) return -1;
    }
    catch (CException* e)
    {
        e->Delete();
        return -1;
    }
    return InsertRead(into, scratch.doc);
}
// The table's text with its one number put in; a translation's other specifiers stay text,
// never read as arguments.
zwstr DeletePageQuestion(int pages)
{
    std::u16string text((const WCHAR*)eString(kIdsDeletePageAsk));
    const size_t at = text.find(u"%d");
    if (at != std::u16string::npos)
    {
        const std::string number = std::to_string(pages);
        text.replace(at, 2, std::u16string(number.begin(), number.end()));
    }
    return zwstr(text.c_str());
}
} // namespace

int epUIViewAgent::InsertDocumentFile(const WCHAR* path)
{
    return InsertFileInto(GetDocument(), path);
}

int epUIViewAgent::InsertFileInto(esDocument* doc, const WCHAR* path)
{
    if (!doc || !path) return -1;
    const int kind = epGetFileKind(path);
    if (kind == 0) return 0;
    if (kind == 1) return InsertOwnFormat(doc, path);
    const int package = InsertPackage(doc, path);
    if (package != -2) return package;
    // An old binary word-processing file: nothing of it is read.
    if (StgIsStorageFile(path) == S_OK) return 0;
    return InsertText(doc, path);
}

void epUIViewAgent::ShowInsertFileResult(int result)
{
    if (result == 0) return;
    esMsgBox(result == 2 ? kIdsInsertCannotOpen : result == 1 ? kIdsInsertDocxFailed : kIdsInsertFailed,
             MB_ICONINFORMATION);
}

void epUIViewAgent::DeletePage(esDocPage* page, int confirm)
{
    esDocument* doc = GetDocument();
    esPageList* list = GetPageList();
    if (!doc || !list) return;
    if (!page)
    {
        esTextUI* ui = GetTUI(31);
        if (ui && ui->GetSelState()) return;
        page = list->GetPage(-1);
        if (!page) return;
    }
    if (!page->DeleteSlef(1)) return;
    if (confirm)
    {
        if (esMsgBox((const WCHAR*)DeletePageQuestion(page->GetPageCount()), kDeleteAskStyle) != IDOK) return;
    }
    const int next = doc->DeletePage(page);
    if (next < 0) return;
    if (doc->IsSinglePageMode())
        SetActivePage(list->GPageToPPage(next), 1);
    else
        GotoPage(next);
    Invalidate();
}

int epUIViewAgent::CanEditDocProperties()
{
    esDocument* doc = GetDocument();
    return doc && GetViewKind() == EP_VIEW_DOCUMENT && !doc->IsHomeWork(0) ? 1 : 0;
}

int epUIViewAgent::EditDocProperties()
{
    if (!CanEditDocProperties()) return 0;
    esDocument* doc = GetDocument();
    auto manager = std::make_unique<esPropManager>(GetStyleSheet());
    doc->LoadProp(manager.get(), 0);
    epDlgDocProp dialog(manager.get(), nullptr);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    doc->SaveProp(manager.get(), 0);
    // The texts are saved with the document: a close must ask for them.
    if (zOleDoc* host = doc->GetOleDoc()) host->SetModified(1);
    return 1;
}

int epUIViewAgent::CanEditHeaderFooter()
{
    esDocument* doc = GetDocument();
    return doc && GetViewKind() == EP_VIEW_DOCUMENT && !IsProjectMode() && !doc->IsHomeWork(0) ? 1 : 0;
}

int epUIViewAgent::EditHeaderFooter()
{
    if (!CanEditHeaderFooter()) return 0;
    esDocument* doc = GetDocument();
    esPageList* list = GetPageList();
    const int g = list ? list->GetActiveGPage() : -1;
    esDocPage* page = list ? list->GetPage(g) : nullptr;
    if (!page) return 0;
    const bool hadHeader = page->GetHeader(g) != nullptr, hadFooter = page->GetFooter(g) != nullptr;
    auto manager = std::make_unique<esPropManager>(GetStyleSheet());
    if (!doc->GetCurrentPageInfo(manager.get())) return 0;
    epDlgHeaderFooter dialog(manager.get(), nullptr);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    if (!OnBeginModify(kUndoHeaderFooter)) return 0;
    doc->SetDocPageInfo(manager.get(), 1);
    if (!OnEndModify(0, 0)) return 0;
    // The page may have been laid out anew: ask it again.
    page = list->GetPage(g);
    if (page && !hadHeader && page->GetHeader(g))
        doc->OnSetPageMode(kHfPageModeHeader);
    else if (page && !hadFooter && page->GetFooter(g))
        doc->OnSetPageMode(kHfPageModeFooter);
    Invalidate();
    UpdateCaret(1, 0);
    return 1;
}

int epUIViewAgent::InsertPageByDialog()
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list || IsEmbedded() || IsInPlaceActive()) return 0;
    esDocPage* page = list->GetPage(-1);
    if (!page) return 0;
    const int a = list->GetActiveGPage(), start = page->GetStartGPage();
    if (a < start || a >= start + page->GetPageCount()) return 0;
    epDlgNewPage dialog(nullptr);
    // The place at the caret is offered while the page text is being edited.
    if (!dialog.SetPageType(page->GetPageType(), GetTUI(ES_TUI_BODY) != nullptr)) return 0;
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    return InsertNewSection(dialog.GetPageType(), dialog.GetPlace(), dialog.GetOption()) ? 1 : 0;
}
