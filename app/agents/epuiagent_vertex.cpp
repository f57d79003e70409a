// The selected vertex of the active canvas: joined to the line end it touches, broken apart, or
// moved to an exact point, each as one undo step.
#include "app/agents/epuiagent.h"

#include <memory>

#include "app/agents/epsnapmanager.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapelist.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esjunctor.h"

namespace
{
constexpr int kUndoVertex = 8002;
constexpr int kUndoVertexInMode4 = 8004;
constexpr DWORD kEditMode4 = 4;

// The joints the selected vertex allows, tested only while the selected vertices lie close
// together; tested tells whether the test ran.
struct VertexJoints
{
    esPointLinker linker;
    esExJunctor junctor;
    WORD flags = 0;
    int tested = 0;
};


// The joints the canvas's vertex selection allows; the junctors keep what they were told for
// the join that follows.
int ReadVertexJoints(esCanvas* canvas, esAcmeList* list, VertexJoints& joints)
{
    joints.tested = list->CheckState(ES_ACME_STATE_SMALL);
    if (!joints.tested) return 0;
    canvas->TestConnect(&joints.linker, &joints.junctor, 1);
    joints.flags = (WORD)(joints.linker.GetState() | joints.junctor.GetState());
    return joints.flags;
}
} // namespace

int epUIAgent::GetVertexJoints()
{
    esCanvas* canvas = GetActiveCanvas();
    esAcmeList* list = canvas ? canvas->GetAcmeList() : nullptr;
    esHitTest test;
    if (!list || !list->GetAcmeInfo(&test)) return -1;
    VertexJoints joints;
    return ReadVertexJoints(canvas, list, joints);
}

int epUIAgent::EditVertex(int kind)
{
    if (kind < 0 || kind > 3) return 0;
    esCanvas* canvas = GetActiveCanvas();
    esAcmeList* list = canvas ? canvas->GetAcmeList() : nullptr;
    esHitTest test;
    if (!list || !list->GetAcmeInfo(&test)) return 0;
    VertexJoints joints;
    ReadVertexJoints(canvas, list, joints);
    if (!joints.tested && kind != 2) return 0;
    if (kind == 1 && !(joints.flags & ES_JUNCTOR_CLOSE)) return 0;
    if (kind == 3 && !(joints.flags & ES_JUNCTOR_BREAK)) return 0;
    // Kinds 0 and 2 ask for the point in the view's point dialog, which moves it from there.
    if (kind == 0 || kind == 2) return 0;
    if (!OnBeginModify(GetEditMode(kEditMode4) ? kUndoVertexInMode4 : kUndoVertex)) return 0;
    if (kind == 1)
    {
        esJunctor* both[] = {&joints.linker, &joints.junctor};
        for (esJunctor* j : both)
            if (j->GetState() & ES_JUNCTOR_CLOSE) canvas->ConnectLines(j);
    }
    else
        canvas->BreakLines();
    return OnEndModify(1, 0);
}

int epUIAgent::MoveSelectedVertex(POINT target)
{
    esCanvas* canvas = GetActiveCanvas();
    esAcmeList* list = canvas ? canvas->GetAcmeList() : nullptr;
    esHitTest test;
    if (!list || !list->GetAcmeInfo(&test)) return 0;
    const POINT old = test.get_return_point();
    if (!OnBeginModify(GetEditMode(kEditMode4) ? kUndoVertexInMode4 : kUndoVertex)) return 0;
    // The same point changes nothing: the step closes empty.
    if (old.x != target.x || old.y != target.y)
    {
        test.set_point(old);
        auto modifier = std::make_unique<esDrawingModifier>(GetDocument(), &test, 0);
        if (modifier->GetCanvas() && modifier->OnInitializeProcess())
        {
            epSnapManager snap(this);
            snap.ResetSnapPoint(Gdiplus::PointF((float)target.x, (float)target.y), 2);
            modifier->OnMouseMove(&snap, 0);
            modifier->OnEndProcess(0, 0);
        }
        esCanvas::m_shape_list.Clear();
    }
    return OnEndModify(1, 0);
}
