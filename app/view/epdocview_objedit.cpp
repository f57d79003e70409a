// Double clicks on the active canvas: the editor that fits the object under the pointer (a text
// segment's text, an OLE object, a media file chosen again), and the undo item of a text changed
// there.
#include "app/view/epdocview.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/eptabtextbox.h"
#include "app/shell/epcommandids.h"
#include "app/slideshow/xmediasize.h"
#include "app/shell/services/epoleitem.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/segments/esrefline.h"
#include "document/segments/esseg.h"
#include "document/segments/essegaxis.h"
#include "document/segments/esseglable.h"
#include "document/segments/essegholder.h"
#include "document/segments/essegmedia.h"
#include "document/segments/essegtextbox.h"
#include "document/segments/essegtext.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeole.h"

namespace
{
// The undo step of a text changed through its dialog.
const int kUndoEditText = 950;
// The edit state of a hit that opens the object style dialog.
const int kObjEditStyleState = 1106;
// The hit of a floating text box's frame, and an OLE object embedded in the document.
const int kHitFloatTextBox = 23;
// A press inside a label, and inside a selected one.
const int kHitLabelInside = 21;
const int kHitLabelInsideSelected = 22;
const int kOleEmbedded = 2;
// The undo step of a media file chosen again.
const int kUndoMediaFile = 660;
// A film's pixels in document units (1/400 mm at 96 pixels an inch).
constexpr double kDocUnitsPerPixel = 25.4 * 400.0 / 96.0;

bool IsSeparator(WCHAR c)
{
    return c == u'\\' || c == u'/';
}
} // namespace

void epDocView::RecordTextChangeUndo(esUndo* history, esObject* obj, WORD code, const WCHAR* value, int length)
{
    if (!history || !obj) return;
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        ar << code << zwstr(value ? value : u"", value ? length : 0);
        ar.Close();
    }
    const int size = (int)block.GetLength();
    history->Rec_Add(new esUnItem((UINT)obj->GetID(0), block.Detach(), size));
}

int epDocView::EditOleShape(esShapeBase* shape, esHitTest* test)
{
    // Only a press inside the object acts; anything else on it is handled all the same.
    if (test->GetSelType() != ES_HIT_INSIDE) return 1;
    auto* oleShape = dynamic_cast<esShapeOle*>(shape);
    esOleObject* ole = oleShape ? oleShape->GetOleObj() : nullptr;
    if (!ole || ole->GetType() != kOleEmbedded) return 1;
    if (ole->IsOpen())
    {
        // An open object closes, and the caller's own handling goes on.
        ole->Close();
        return 0;
    }
    auto* item = static_cast<epOleItem*>(ole->GetOleItem());
    if (!item) return 1;
    CWaitCursor wait;
    oleShape->Resize();
    oleShape->OnOpen();
    item->DoVerb(OLEIVERB_OPEN, this);
    return 1;
}

int epDocView::EditTextSegment(esSegText* seg)
{
    epDlgTextBox dialog((CWnd*)m_agent.GetMainFrame());
    dialog.m_strText = seg->text().GetString();
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 1;
    const zwstr& old = seg->text();
    const int length = dialog.m_strText.GetLength();
    // An unchanged text opens no step.
    if (length == old.GetLength() &&
        std::memcmp(dialog.m_strText.GetString(), old.GetString(), sizeof(WCHAR) * (size_t)length) == 0)
        return 1;
    esUndo* history = m_agent.OnBeginModify(kUndoEditText);
    if (!history) return 1;
    RecordTextChangeUndo(history, seg, ES_PROP_SEGTEXT_TEXT, old.GetString(), old.GetLength());
    seg->text().SetString(dialog.m_strText.GetString(), length);
    seg->SetModifiedFlags(0);
    m_agent.OnEndModify(1, 0);
    return 1;
}

zwstr epDocView::MediaFileName(const WCHAR* docFolder, const WCHAR* chosen)
{
    const zwstr path(chosen ? chosen : u"");
    const zwstr folder(docFolder ? docFolder : u"");
    const int n = folder.GetLength();
    bool under = n > 0 && path.GetLength() > n + 1 && IsSeparator(path[n]);
    for (int i = 0; under && i < n; ++i)
        under = path[i] == folder[i] || (IsSeparator(path[i]) && IsSeparator(folder[i]));
    if (!under) return path;
    std::u16string rest;
    for (int i = n; i < path.GetLength(); ++i) rest += IsSeparator(path[i]) ? u'\\' : (char16_t)path[i];
    return zwstr(rest.c_str());
}

zwstr epDocView::DocumentFolder()
{
    // The file the document was opened from or saved to; the document's own record otherwise.
    CDocument* owner = CView::GetDocument();
    const CString path = owner ? owner->GetPathName() : CString();
    esDocument* doc = m_agent.GetDocument();
    if (path.IsEmpty()) return doc ? doc->GetFolder() : zwstr();
    const zwstr full((const WCHAR*)path);
    int cut = -1;
    for (int i = 1; i < full.GetLength(); ++i)
        if (IsSeparator(full[i])) cut = i;
    return cut < 0 ? zwstr() : zwstr(full.GetString(), cut);
}

void epDocView::ChangeMediaFile(esSeg* seg)
{
    ChangeMediaFileTo(seg, nullptr);
}

void epDocView::ChangeMediaFileTo(esSeg* seg, const WCHAR* chosen)
{
    const bool video = seg && seg->type() == ES_SEG_HOLDER_VIDEO;
    const bool audio = seg && seg->type() == ES_SEG_HOLDER_AUDIO;
    esDocument* doc = m_agent.GetDocument();
    if ((!video && !audio) || !doc) return;
    zwstr path(chosen ? chosen : u"");
    // The open-file dialog stands over the main frame where there is one.
    if (!chosen && !m_agent.SelectMediaFile(path)) return;
    if (path.IsEmpty()) return;
    SIZE film{0, 0};
    const bool sized = video && XGetVideoSize(path, film) == 1;
    const zwstr name = MediaFileName(DocumentFolder(), path);
    esUndo* history = m_agent.OnBeginModify(kUndoMediaFile);
    if (!history) return;
    if (video)
    {
        auto* clip = static_cast<esSegVideo*>(seg);
        clip->SetVideoFileName(name);
        if (sized)
            clip->Resize(SIZE{(LONG)std::lround(film.cx * kDocUnitsPerPixel), (LONG)std::lround(film.cy * kDocUnitsPerPixel)},
                         history);
    }
    else
        static_cast<esSegAudio*>(seg)->SetVideoFileName(name);
    m_agent.OnEndModify(1, 0);
}

int epDocView::EditObjectByHit(esShapeBase* shape, esHitTest* test)
{
    ::ReleaseCapture();
    esObject* obj = test ? test->GetSelObj() : nullptr;
    if (!shape || !obj) return 0;
    if (shape->type() == ES_TYPE_SHAPE_OLE) return EditOleShape(shape, test);
    // An axis opens its axis and fitting dialog.
    if (shape->type() == ES_TYPE_SHAPE_CAP && shape->GetSeg() && shape->GetSeg()->type() == ES_SEG_AXIS)
    {
        m_agent.CreateAxisByFitting(POINT{0, 0}, shape);
        return 1;
    }
    const int hit = test->GetSelType();
    if ((hit == kHitLabelInside || hit == kHitLabelInsideSelected) && obj->type() == ES_SEG_LABLE &&
        obj->isKindOf(esSegLable::ID()))
    {
        m_agent.EditLabelProperties(static_cast<esSegLable*>(obj));
        return 1;
    }
    if (hit == ES_HIT_SEGTEXT_INSIDE && obj->type() == ES_SEG_TEXT)
        return EditTextSegment(static_cast<esSegText*>(obj));
    // A floating text box or a label's text is edited in place; the caller goes on.
    if (hit == kHitFloatTextBox || hit == ES_HIT_TEXTAREA)
    {
        m_agent.BeginFloatTextBox(obj);
        return 0;
    }
    if (hit == ES_HIT_CONTENT && (obj->type() == ES_SEG_HOLDER_VIDEO || obj->type() == ES_SEG_HOLDER_AUDIO))
    {
        ChangeMediaFile(static_cast<esSeg*>(obj));
        return 1;
    }
    // A photo frame takes a picture from the camera.
    if (obj->isOf(esSegPhoto::ID()))
    {
        m_agent.TakePhoto(obj);
        return 1;
    }
    return 0;
}

BOOL epDocView::OnCanvasDblClk(POINT docPt)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return FALSE;
    if (m_agent.GetActiveTool() || !m_agent.GetEditMode(EP_EDIT_NORMAL)) return FALSE;
    const int onFrame = DblClkOnCanvasFrame(canvas, docPt);
    if (onFrame >= 0) return onFrame;
    // Without a text a double click on a guide line opens the guide lines' style.
    if (!m_agent.GetTUI(ES_TUI_ANY))
        if (esRefLine* lines = canvas->GetRefLine())
        {
            POINT at = docPt;
            int horizontal = 0, index = -1;
            if (lines->HitTestRefline(at, horizontal, index,
                                      esHitTest::GetHittingWidth(m_agent.GetZoom(), m_agent.GetFineHit())))
            {
                SendMessage(WM_COMMAND, epcmd::kGuideStyle, 0);
                return TRUE;
            }
        }
    esShapeBase* active = canvas->GetActive();
    if (!active)
    {
        m_agent.SetFocusCanvas(1, 1);
        return TRUE;
    }
    if (DblClkOnShapeProperties(canvas, docPt)) return TRUE;
    esHitTest test;
    test.Initialize(docPt, m_agent.GetActiveGPage(), 100, 0);
    Gdiplus::Matrix m;
    canvas->GetMatrix(&m);
    const int level = test.Multiply(&m);
    const int hit = active->HitTestObjClick(&test, 0);
    test.Restore(level);
    // Beside the shape's body its edit handles may still take the click.
    if (!hit)
    {
        m_agent.EditAcme(docPt, 0);
        return FALSE;
    }
    if (EditObjectByHit(active, &test)) return TRUE;
    // The double click opens the object's own dialog where it has one.
    if (test.GetEditState() == kObjEditStyleState) m_agent.EditObjectStyle(1);
    return TRUE;
}
