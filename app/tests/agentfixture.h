#pragma once
// What the agent tests stand on: an editor view in a frame of its own, a body table of
// paragraphs as a text page's body, and a hostless program document held by one reference.
#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <initializer_list>
#include <string>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/tests/esline_fixture.h"

namespace agenttest
{
// A frame of its own around one editor view at x (the frame deletes itself with its window).
inline epDocView* MakeView(int x)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(epDocView);
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, u"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(x, 0, x + 640, 520), nullptr, nullptr, 0,
                       &context))
        return nullptr;
    frame->InitialUpdateFrame(nullptr, TRUE);
    return static_cast<epDocView*>(frame->GetActiveView());
}

// A body table of one cell holding the paragraphs, as a text page's body.
class BodyTable : public esTopTable
{
public:
    explicit BodyTable(std::initializer_list<std::u16string> texts)
    {
        m_wType = ES_TYPE_TOP_TABLE;
        SetGrid(1, 1);
        GetFirstCell()->RemoveAllItems();
        for (const std::u16string& t : texts)
        {
            esPara* para = new esPara();
            linetest::Fill(*para, t, 0);
            GetFirstCell()->Append(para);
        }
    }
    esPara* First() const { return static_cast<esPara*>(GetFirstCell()->GetFirst()); }
};

// Holds a hostless document by one reference, released after the agents have left it.
struct HeldDocument
{
    HeldDocument() : doc(new epDocument(nullptr)) { doc->AddRef(); }
    ~HeldDocument() { doc->Release(); }
    HeldDocument(const HeldDocument&) = delete;
    HeldDocument& operator=(const HeldDocument&) = delete;
    epDocument* doc;
};
} // namespace agenttest
