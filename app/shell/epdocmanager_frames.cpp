// The document manager's operations on the documents of one main frame: asking them to save,
// saving them, closing those shown only there.
#include "app/shell/epdocmanager.h"

#include <vector>

namespace
{
bool ViewHasParentFrame(CView* view, CFrameWnd* frame)
{
    for (CFrameWnd* parent = view ? view->GetParentFrame() : nullptr; parent; parent = parent->GetParentFrame())
        if (parent == frame) return true;
    return false;
}
} // namespace

BOOL DocumentHasViewInFrame(CDocument* doc, CFrameWnd* frame)
{
    if (!doc || !frame) return FALSE;
    for (POSITION p = doc->GetFirstViewPosition(); p;)
        if (ViewHasParentFrame(doc->GetNextView(p), frame)) return TRUE;
    return FALSE;
}

epDocManager* epGetDocManager()
{
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<epDocManager*>(app->m_pDocManager) : nullptr;
}

template <class Fn> void epDocManager::ForEachDocument(Fn fn)
{
    for (POSITION tp = GetFirstDocTemplatePosition(); tp;)
    {
        CDocTemplate* tmpl = GetNextDocTemplate(tp);
        for (POSITION dp = tmpl->GetFirstDocPosition(); dp;)
            if (!fn(tmpl->GetNextDoc(dp))) return;
    }
}

BOOL epDocManager::SaveModifiedInFrame(CFrameWnd* frame)
{
    BOOL ok = TRUE;
    ForEachDocument([&](CDocument* doc) {
        if (!DocumentHasViewInFrame(doc, frame)) return true;
        ok = doc->SaveModified();
        return ok != FALSE;
    });
    return ok;
}

void epDocManager::CloseDocumentsInFrame(CFrameWnd* frame)
{
    // Collected first: closing a document changes the lists being walked.
    std::vector<CDocument*> closing;
    ForEachDocument([&](CDocument* doc) {
        // A view outside the frame ends the look at the document, which stays; so does one
        // without views.
        bool any = false, all = true;
        for (POSITION vp = doc->GetFirstViewPosition(); vp && all;)
        {
            any = true;
            all = ViewHasParentFrame(doc->GetNextView(vp), frame);
        }
        if (any && all) closing.push_back(doc);
        return true;
    });
    for (CDocument* doc : closing)
        doc->OnCloseDocument();
}

BOOL epDocManager::SaveDocumentsInFrame(CFrameWnd* frame, BOOL testOnly)
{
    BOOL saved = FALSE;
    ForEachDocument([&](CDocument* doc) {
        if (!doc->IsModified() || !DocumentHasViewInFrame(doc, frame)) return true;
        if (testOnly)
        {
            saved = TRUE;
            return false;
        }
        doc->DoFileSave();
        // Still modified: the save failed or the user cancelled it, and the walk stops.
        if (doc->IsModified()) return false;
        saved = TRUE;
        return true;
    });
    return saved;
}
