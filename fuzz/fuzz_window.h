#pragma once
// What the targets that drive the program's windows share: the message pump, messages answered
// unseen, and a document shown in an editor view of a frame of its own.
#include <afxwin.h>
#include <afxframe.h>

#include <cstdlib>
#include <utility>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/znocopy.h"
#include "document/edit/estextui.h"
#include "document/exam/esdialog.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/pages_fixture.h"

// Handles every message waiting in the thread's queue.
inline void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Every message of the library answered with the one answer (OK unless told) and shown to
// nobody, as a user who confirms every question would.
class QuietDialogs : public esDialogManager
{
public:
    explicit QuietDialogs(int answer = IDOK) : m_answer(answer) {}
    int ShowText(const zwstr&, UINT) override { return m_answer; }
    int ShowString(WORD, UINT) override { return m_answer; }

private:
    int m_answer;
};

// The document's pages laid out and shown in a new editor view of a visible frame of its own
// (the title its caption), the view's agent attached to it; the process ends when no frame can
// be made.
inline epDocView* ShowInFrame(epDocument* doc, const char16_t* title, CFrameWnd*& frame)
{
    doc->AdjustLayoutPages(1);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    frame = new CFrameWnd;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, nullptr,
                       0, &context))
        std::abort();
    frame->InitialUpdateFrame(nullptr, TRUE);
    auto* view = static_cast<epDocView*>(frame->GetActiveView());
    view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    view->GetAgent()->LayoutPages();
    return view;
}

// A writing page whose body holds one paragraph (the text, or an empty one), the edit controller
// on it, shown in a frame of its own with the title.
struct TextTarget
{
    explicit TextTarget(const char16_t* title, const char16_t* text = nullptr) : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        body = doctest::WritingBody(doc);
        para = text ? new esPara(text, doc->GetStyleSheet(), nullptr) : new esPara();
        body->GetFirstCell()->Append(para);
        view = ShowInFrame(doc, title, frame);
        doc->GetTextUI()->SetTextUI(body);
        Pump();
    }
    ~TextTarget()
    {
        doc->GetTextUI()->SetTextUI(nullptr);
        frame->DestroyWindow();
        Pump();
        doc->Release();
    }
    Z_NO_COPY(TextTarget);

    epDocument* doc;
    esTopTable* body;
    esPara* para;
    CFrameWnd* frame;
    epDocView* view;
};

// The one T of the whole run, made from the arguments on the first call: one per input would be
// most of the time. The window layer keeps its windows per thread, and a thread's objects go
// before the exit handlers run: the object goes with a thread object made after the layer's own.
template <class T, class... Args>
T* OneForTheRun(Args&&... args)
{
    static T* object = new T(std::forward<Args>(args)...);
    static thread_local struct Cleanup
    {
        ~Cleanup() { delete object; }
    } cleanup;
    (void)&cleanup;
    return object;
}
