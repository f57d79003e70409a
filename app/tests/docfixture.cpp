// The document tests' fixture.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"

namespace doctest
{
// Starts the application for a test, opens documents through its templates and reads back what
// dialogs and documents hold. The constructor runs InitInstance, takes the main frame and
// registers the extra template docs; the destructor undoes this in turn. The openers pump the
// session until idle, so a caller sees the state after the pending messages. TypeLines builds on
// them and fills the members a format test reads.
IMPLEMENT_DYNCREATE(DocView, CView)

std::u16string DialogFileName(HWND dialog)
{
    // Zeroed first, so a window that does not answer the message gives an empty string.
    WCHAR path[4096] = {};
    ::SendMessageW(dialog, CDM_GETFILEPATH, 4096, (LPARAM)path);
    return path;
}

std::u16string DialogTitle(HWND dialog)
{
    WCHAR text[256] = {};
    ::GetWindowTextW(dialog, text, 256);
    return text;
}

void ChooseFileType(HWND dialog, int index)
{
    HWND types = ::GetDlgItem(dialog, cmb1);
    ::SendMessageW(types, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)types);
}

std::string StoredBytes(esBaseDoc& doc)
{
    zMemory block;
    {
        // The inner scope closes and destroys the archive before the block's bytes are read.
        zArchive ar(&block, 0);
        EXPECT_EQ(doc.Serialize(ar), 0);
        ar.Close();
    }
    // The length is passed because the bytes can hold zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

std::string SavedDocumentBytes()
{
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    return StoredBytes(doc);
}

DocFixture::DocFixture()
{
    EXPECT_TRUE(app.InitInstance());
    frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
    // An ASSERT cannot be used in a constructor, so the failure is only recorded and the lines
    // below check frame for null themselves.
    EXPECT_NE(frame, nullptr);
    hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    // The tests work on documents: the start page a start shows gives way, as it does for the
    // first document, and the frame edits in its normal mode.
    if (frame) frame->ShowStartPage(0);
    if (frame) frame->SetShowMode(SHOWMODE_NORMAL);
    // Added after InitInstance, so the program's template stays the application's first, which
    // NewProgramDocument relies on.
    docs = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(DocView));
    app.AddDocTemplate(docs);
    // The kind is static and outlives a fixture; without the reset an earlier test's choice would
    // carry over.
    epDoc::m_nNewDocKind = 0;
}

DocFixture::~DocFixture()
{
    // Documents close without asking: what a test left modified is not the user's work.
    for (POSITION p = docs->GetFirstDocPosition(); p;)
        docs->GetNextDoc(p)->SetModifiedFlag(FALSE);
    // As the program ends: its windows go before the application's exit frees what they show.
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    app.ExitInstance();
}

epDoc* DocFixture::NewDocument()
{
    // A null path asks the template for a new document instead of a file.
    auto* doc = dynamic_cast<epDoc*>(docs->OpenDocumentFile(nullptr));
    session.PumpUntilIdle();
    return doc;
}

epDoc* DocFixture::NewProgramDocument()
{
    POSITION pos = app.GetFirstDocTemplatePosition();
    CDocTemplate* program = app.GetNextDocTemplate(pos);
    auto* doc = program ? dynamic_cast<epDoc*>(program->OpenDocumentFile(nullptr)) : nullptr;
    session.PumpUntilIdle();
    return doc;
}

epDocView* DocFixture::NewProgramEditor()
{
    if (!NewProgramDocument()) return nullptr;
    // The view is found through the active child, so the new document's frame must have come to
    // the front.
    CMDIChildWnd* child = frame->MDIGetActive();
    return child ? dynamic_cast<epDocView*>(child->GetActiveView()) : nullptr;
}

epDocView* DocFixture::NewFocusedEditor()
{
    epDocView* view = NewProgramEditor();
    if (!view) return nullptr;
    view->SetFocus();
    session.PumpUntilIdle();
    return view;
}

epDoc* DocFixture::OpenFile(const std::string& name)
{
    auto* doc = dynamic_cast<epDoc*>(docs->OpenDocumentFile(Path(name).c_str()));
    session.PumpUntilIdle();
    return doc;
}

std::vector<std::u16string> DocFixture::Texts() const
{
    std::vector<std::u16string> out;
    for (const apptest::Shown& s : dialogs.shown)
        out.push_back(s.text);
    return out;
}

int DocFixture::DocumentCount() const
{
    int n = 0;
    // GetNextDoc moves p on and ++n follows it: with two documents p is null after the second call
    // and n ends at 2.
    for (POSITION p = docs->GetFirstDocPosition(); p; ++n)
        docs->GetNextDoc(p);
    return n;
}
int DocFixture::AllDocuments() const
{
    int n = 0;
    for (POSITION t = app.GetFirstDocTemplatePosition(); t;)
    {
        CDocTemplate* tmpl = app.GetNextDocTemplate(t);
        for (POSITION d = tmpl->GetFirstDocPosition(); d; ++n)
            tmpl->GetNextDoc(d);
    }
    return n;
}

void TypedEditor::TypeLines(const std::vector<std::u16string>& lines)
{
    view = NewFocusedEditor();
    ASSERT_NE(view, nullptr);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Return goes between lines only: three lines send two, so no empty paragraph is left at
        // the end.
        if (i) session.Key(VK_RETURN);
        session.Type(lines[i]);
    }
    session.Advance(1000);
    session.PumpUntilIdle();
    document = static_cast<epDoc*>(view->GetDocument())->m_pDocument;
    ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    // The paragraphs are appended to paras without clearing it, so a second call in one test would
    // fail the size check below.
    document->EnumParagraphs([&](esPara* p) { return paras.push_back(p), 0; }, 0);
    ASSERT_EQ(paras.size(), lines.size());
    sheet = document->GetStyleSheet();
}
} // namespace doctest
