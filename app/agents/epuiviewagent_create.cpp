// Interactive shape creation in the editor view: arming a drawing tool, starting the creator at
// the first press, feeding it every mouse event through one snap cycle, and inserting the
// finished shape into the active canvas as one undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <memory>
#include <new>

#include "app/shell/epmainframe.h"
#include "app/view/epwindow.h"
#include "base/zgeometry.h"
#include "app/panes/eptoolboxselection.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esimage.h"
#include "document/canvas/esshapedime.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esdtimg.h"
#include "document/core/esmatrix.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/style/esstylesheet.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegbond.h"
#include "document/segments/essegholder.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeholder.h"
#include "document/text/estextobj.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
// The kind armed last, shared by every view (user-interface thread only).
int g_lastCreateKind = 0;

// Messages of the creation loop.
enum : int
{
    kCancel = 31,
    kMove = 0x200,
    kLeftDown = 0x201,
    kLeftUp = 0x202,
    kRightUp = 0x205,
};

const int kCreating = 0x8000000;
// The kinds that start from what the user chose before.
const int kKindChildLabel = 0x8805;
const int kKindPictureStamp = 0xA010;
const int kKindUserSymbol = 0xB002;
// A stamp's picture larger than this on a side is refused.
const UINT kStampMaxPixels = 16384;
// Symbol data: the kind nibble, the style sheet's reading pass and parts, the group kind; the
// kind byte and version lead, and a block beyond 64 MiB is no symbol.
const BYTE kSymbolKind = 4;
const int kSymbolSerialRead = 2;
const DWORD kSymbolStyleParts = 0x10FFFF;
const DWORD kSymbolGroupKind = 0x8000;
const size_t kSymbolHeaderBytes = 5;
const size_t kSymbolMaxBytes = 64u << 20;
const WORD kTypeShapeControl = 0x3A08;
const WORD kTypeShapeGroup = 0x3008;
} // namespace

int epUIViewAgent::GetLastCreateKind()
{
    return g_lastCreateKind;
}

void epUIViewAgent::GetToolPen(esPenInfo& out)
{
    out = esSetting::m_def_pen;
    epMainFrame* frame = GetMainFrame();
    if (!frame) return;
    if (xButtonValue* colour = frame->FindValue(1)) out.m_crColor = colour->GetValue();
    if (xButtonValue* width = frame->FindValue(2))
    {
        const int w = (int)width->GetValue();
        out.m_nWidth = w < 16 ? esPenInfo::get_pen_width(w) : w;
    }
    if (xButtonValue* dash = frame->FindValue(3))
    {
        const DWORD d = dash->GetValue();
        if (d <= 15) out.m_dwStyle = (out.m_dwStyle & ~(DWORD)0xF) | d;
    }
}

int epUIViewAgent::BeginCreateShape(int kind)
{
    EndComposition(TRUE);
    if (esCanvas* canvas = GetActiveCanvas()) canvas->SetFocus();
    const int given = kind;
    if (kind)
    {
        g_lastCreateKind = kind;
        Invalidate();
    }
    else
    {
        kind = g_lastCreateKind;
        if (kind == 0xA010)
        {
            // A picture stamp is never repeated.
            ::ReleaseCapture();
            g_lastCreateKind = 0;
            SetActiveTool(0, 1);
            return 0;
        }
        if (!kind) return 0;
    }
    DropPlacingSymbol();
    const int snapType = m_shapeCreator.Initialize(kind);
    m_snapManager.InitSnap((WORD)snapType, (kind & 0xF000) == 0x9000 ? 1 : 0);
    SetEditMode(0);
    SetActiveTool(kind | kCreating, 1);
    if (given && GetActiveCanvas() && GetActiveCanvas()->GetActive())
        GetActiveCanvas()->SetSelObj(nullptr, 3);
    return 1;
}

int epUIViewAgent::StartCreation()
{
    const int kind = m_nActiveTool & 0xFFFF;
    if (!(m_nActiveTool & kCreating) || !kind) return 0;
    // Axes with fitted curves are made by their dialog at the pressed point.
    if (kind == 0x5006)
    {
        CreateAxisByFitting(m_snapManager.GetSnapPoint(0), nullptr);
        return 0;
    }
    int started = 0;
    int matrices = 1;
    switch (kind)
    {
    // A formula box is made and placed by its own placement, which leaves the kind armed.
    case 0xA002:
        CreateFormulaBoxHolder();
        return 0;
    // A label is made and placed by its own placement, which leaves the kind armed.
    case 0x600D:
        CreateLabel();
        return 0;
    case kKindChildLabel:
        started = StartChildLabel();
        matrices = 0;
        break;
    case kKindPictureStamp: started = StartPictureStamp(); break;
    case kKindUserSymbol: started = StartUserSymbol(); break;
    default:
    {
        esPenInfo pen;
        GetToolPen(pen);
        if (!m_shapeCreator.GetCreateType())
        {
            SetActiveTool(0, 1);
            return 0;
        }
        // A kind whose shape would have no figure leaves no empty shape behind. Bonds are made
        // by the creator with the bond kind as parameter.
        if (!CanCreateKind(kind)) return 0;
        m_shapeCreator.SetCreateInfo(&m_snapManager, pen, (DWORD)m_nCreateParam);
        started = 1;
        break;
    }
    }
    if (!started || !m_shapeCreator.IsAvailability()) return 0;
    m_nActiveTool = kCreating;
    if (!matrices) return 1;
    Gdiplus::Matrix reference = m_snapManager.GetRefrenceMatrix();
    esMatrix view;
    view.SetViewMode((DWORD)GetRefLineMode(), zPoint(m_snapManager.GetSnapPoint(0)));
    m_shapeCreator.SetMatrixs(&view, &reference);
    return 1;
}

int epUIViewAgent::StartChildLabel()
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    const POINT at = m_snapManager.GetSnapPoint(0);
    canvas->CreateChildLable(zPoint(at.x, at.y), esHitTest::GetHittingWidth(GetZoom(), m_bFineHit), 0);
    esShapeBase* active = canvas->GetActive();
    if (!active || !active->isKindOf(esShapeDime::ID())) return 0;
    esPenInfo pen;
    GetToolPen(pen);
    m_shapeCreator.SetCreateInfo(&m_snapManager, pen, active, (WORD)kKindChildLabel);
    return 1;
}

int epUIViewAgent::StartPictureStamp()
{
    esStyleSheet* sheet = GetStyleSheet();
    esImageObj* pending = esSetting::m_pFillImage;
    esDtImg* image = pending ? pending->GetImage() : nullptr;
    if (!pending || !image || !sheet)
    {
        SetActiveTool(0, 1);
        ::ReleaseCapture();
        return 0;
    }
    // A picture this large is refused: its pixels alone would outgrow what a document holds.
    if (image->GetWidth() > kStampMaxPixels || image->GetHeight() > kStampMaxPixels)
    {
        esSetting::m_pFillImage = nullptr;
        delete pending;
        SetActiveTool(0, 1);
        ::ReleaseCapture();
        return 0;
    }
    // The pending picture goes to the sheet's list (or gives way to an equal entry there).
    esSetting::m_pFillImage = nullptr;
    esImageObj* entry = esImageObj::SafeAdd(sheet, pending);
    if (!entry || entry->m_wIndex == 0xFFFF) return 0;
    const zSize size = esImage(entry).GetLagicSize();
    const POINT at = m_snapManager.GetSnapPoint(0);
    const RECT frame{at.x, at.y, at.x + size.cx, at.y + size.cy};
    auto* holder = new esShapeHolder(entry->m_wIndex, sheet, &frame, nullptr);
    if (!holder->GetSeg())
    {
        delete holder;
        return 0;
    }
    esPenInfo pen;
    GetToolPen(pen);
    m_shapeCreator.SetCreateInfo(&m_snapManager, pen, holder, (WORD)kKindPictureStamp);
    return 1;
}

int epUIViewAgent::StartUserSymbol()
{
    HGLOBAL block = epToolBoxSelection::GetSymbolData(-1);
    if (!block) return 0;
    const SIZE_T size = ::GlobalSize(block);
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block));
    esShapeBase* group = nullptr;
    try
    {
        group = bytes ? ReadUserSymbol(bytes, size) : nullptr;
    }
    catch (const std::bad_alloc&)
    {
        group = nullptr;
    }
    if (bytes) ::GlobalUnlock(block);
    // The block is the caller's: the tool box writes one for each request.
    ::GlobalFree(block);
    if (!group) return 0;
    m_shapeCreator.SetUserSymbol(&m_snapManager, group);
    return 1;
}

esShapeBase* epUIViewAgent::ReadUserSymbol(const BYTE* data, size_t size)
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet || !data || size < kSymbolHeaderBytes || size > kSymbolMaxBytes) return nullptr;
    zMemory block;
    block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    const BYTE kind = ar.ReadByte();
    const DWORD version = ar.ReadDWord();
    if ((kind & 0xF) != kSymbolKind || !esObject::IsCanRead(version, 1)) return nullptr;
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    if (!sheet->BeginSerilize(kSymbolSerialRead, version)) return nullptr;
    int read = 1;
    try
    {
        sheet->Serialize(ar, kSymbolStyleParts);
        group->LoadUserStymbol(ar, sheet);
        group->InitGroupInfo(kSymbolGroupKind, 0, 0);
    }
    catch (int)
    {
        // Damaged: the counts and lengths the reader checks against the block said so.
        read = 0;
    }
    catch (const std::bad_alloc&)
    {
        // The pass must end whatever stopped it, or the sheet refuses every later one.
        read = 0;
    }
    sheet->EndSerilize();
    if (!read || !group->GetFirstMember()) return nullptr;
    group->Regroup(0, 0);
    // The symbol starts where the pointer was pressed.
    const DWORD mode = (DWORD)GetRefLineMode();
    const POINT at = m_snapManager.GetSnapPoint(0);
    esMatrix view;
    if (mode) view.SetViewMode(mode, zPoint(at.x, at.y));
    POINT start{0, 0};
    if (group->GetStartPoint(start, mode ? &view : nullptr))
    {
        Gdiplus::Matrix move;
        move.Translate((Gdiplus::REAL)(at.x - start.x), (Gdiplus::REAL)(at.y - start.y));
        group->AppendMatrix(&move, nullptr);
    }
    return group.release();
}

void epUIViewAgent::InsertUserSymbol(esShapeBase* shape)
{
    auto* group = static_cast<esShapeGroup*>(shape);
    // A symbol placed by a click aligns its own point with the pressed one.
    esSeg* frame = group->GetSeg();
    if (frame && frame->m_btExtra == 0xFF)
    {
        POINT align{0, 0};
        const POINT at = m_snapManager.GetSnapPoint(0);
        if (group->GetAlignPoint(align, nullptr))
        {
            Gdiplus::Matrix move;
            move.Translate((Gdiplus::REAL)(at.x - align.x), (Gdiplus::REAL)(at.y - align.y));
            group->AppendMatrix(&move, nullptr);
        }
    }
    esCanvas* target = FindTargetCanvas(group);
    group->RelaseAllTransfrom(0, nullptr);
    // The members leave the group one by one; controls only served the placement.
    while (esShapeBase* member = group->GetFirstMember())
    {
        group->Unlink(member);
        if (member->type() == kTypeShapeControl)
        {
            delete member;
            continue;
        }
        AddObjectsToCanvas(target, member, 2, 0);
        // Without a canvas the first member made one: the others follow it there.
        if (!target)
        {
            esObject* above = member->GetParent();
            target = above && above->isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(above) : nullptr;
        }
    }
    delete group;
}

void epUIViewAgent::DropPlacingSymbol()
{
    // The placement only borrows its symbol: one that never reached a canvas goes here.
    esDrawingModifier* placer = m_shapeCreator.GetSymbolPlacer();
    esShapeBase* symbol = placer ? placer->GetActiveShape() : nullptr;
    if (symbol && !symbol->GetParent()) delete symbol;
}

void epUIViewAgent::CreateShapeLoop(POINT& point, int flags, int message)
{
    if (m_nActiveTool != kCreating) return;
    SnapPoint(point.x, point.y, (UINT)flags, nullptr);
    point = m_snapManager.GetSnapPoint(0);
    if (!m_shapeCreator.IsAvailability()) return;
    if (message == kCancel)
    {
        DropPlacingSymbol();
        m_shapeCreator.ClearCreateInfo();
        Invalidate();
        BeginCreateShape(0);
        return;
    }
    if (message == kLeftUp && m_pWnd)
    {
        // The release is the creation's last word: one queued move must not follow it.
        ::Sleep(50);
        MSG pending;
        ::PeekMessage(&pending, m_pWnd->GetSafeHwnd(), WM_MOUSEMOVE, 0x20E, PM_REMOVE);
    }

    esShapeBase* shape = m_shapeCreator.SetPoint(&m_snapManager, flags, message);
    if (shape)
    {
        ::ReleaseCapture();
        if (shape->GetParent())
        {
            // A child item of an angular dimension gets its measured text like the dimension did.
            FinishDimension(shape);
            OnShapeEdited(shape);
        }
        else
        {
            esCanvas* canvas = GetActiveCanvas();
            esSeg* seg = shape->GetSeg();
            if (shape->type() == kTypeShapeGroup && shape->isKindOf(esShapeGroup::ID()))
            {
                if (OnBeginModify(kCreating))
                {
                    InsertUserSymbol(shape);
                    OnEndModify(0, 0);
                }
                else
                    delete shape;
                shape = nullptr;
            }
            else if (canvas && seg && seg->type() == ES_SEG_BOND && seg->isKindOf(esSegBond::ID()))
            {
                if (OnBeginModify(kCreating))
                {
                    shape = InsertBond(canvas, shape);
                    OnEndModify(0, 0);
                }
                else
                {
                    delete shape;
                    shape = nullptr;
                }
            }
            else if (canvas && OnBeginModify(kCreating))
            {
                shape->OnCreate(GetStyleSheet());
                FinishDimension(shape);
                canvas->AddItem(shape, 1);
                shape->SetUnAddInfo();
                canvas->SetSelObj(shape, 2);
                OnEndModify(0, 0);
                if (FinishTableHolder(shape)) return;
            }
            else
            {
                delete shape;
                shape = nullptr;
            }
            Invalidate();
        }
        m_snapManager.Clear();
        Invalidate();
    }
    if (m_shapeCreator.IsAvailability()) return;
    BeginCreateShape(0);
    ContinueBondChain(shape);
}

int epUIViewAgent::FinishTableHolder(esShapeBase* shape)
{
    if (!shape->isOf(esShapeHolder::ID())) return 0;
    auto* holder = static_cast<esShapeHolder*>(shape);
    esSeg* seg = holder->GetSeg();
    if (seg && seg->type() != ES_SEG_HOLDER_TABLE)
    {
        // A text box just drawn is typed into at once: its text takes over from the tool.
        esTextObj* text = holder->GetTextObj();
        if (!text) return 0;
        m_snapManager.Clear();
        SetActiveTool(holder->InitTextObj(), 1);
        if (BeginFloatTextBox(text)) Invalidate();
        return 1;
    }
    if (!seg) return 0;
    holder->InitTextObj();
    // The table's text takes over from the tool, the caret in the cell under the pointer; the
    // table pencil a single cell would go on with draws nothing yet, so no tool stays.
    m_snapManager.Clear();
    SetActiveTool(0, 1);
    if (esTextObj* table = holder->GetTextObj()) BeginFloatTextBox(table);
    Invalidate();
    return 1;
}

esShapeBase* epUIViewAgent::InsertBond(esCanvas* canvas, esShapeBase* shape)
{
    auto* bond = static_cast<esSegBond*>(shape->GetSeg());
    esShapeBase* kept = nullptr;
    if (bond->CreateHxLines(canvas, &m_snapManager, esObject::GetUndo()) == 0)
    {
        canvas->AddItem(shape, 1);
        shape->SetUnAddInfo();
        shape->OnItemModified();
        kept = shape;
    }
    else
        // Its ring's bonds, or the kind it gave the bond it was dropped on, replace it.
        delete shape;
    canvas->SetSelObj(nullptr, 3);
    Invalidate();
    return kept;
}

int epUIViewAgent::BeginCreateBond(int kind, int ring)
{
    const int param = ring ? kind | 0x40 : kind;
    if (kind < 0 || kind > (ring ? 4 : 17)) return 0;
    esSegBond::m_nDefaultR = 2800;
    m_nCreateParam = param;
    esSnapManager::SetParam(param);
    return BeginCreateShape(ES_SEG_BOND);
}

void epUIViewAgent::ContinueBondChain(esShapeBase* finished)
{
    // A plain bond just finished starts the next one at its first end, pointing away from it.
    if (m_nActiveTool != (kCreating | ES_SEG_BOND) || m_nCreateParam != 0 || !finished) return;
    esSeg* seg = finished->GetSeg();
    esCanvas* canvas = GetActiveCanvas();
    if (!seg || seg->type() != ES_SEG_BOND || !canvas || finished->GetParent() != canvas) return;
    canvas->SetSelObj(nullptr, 3);
    const POINT a = seg->GetAcmePoint(0);
    const POINT b = seg->GetAcmePoint(1);
    m_snapManager.ResetSnapPointPos(a);
    const int level = m_snapManager.begin_read();
    const int started = StartCreation();
    m_snapManager.end_read(level);
    if (!started || m_nActiveTool != kCreating) return;
    if (m_pWnd) m_pWnd->SetCapture();
    // The loop snaps page points: the canvas's point goes back out first.
    Gdiplus::Point ahead((INT)(2 * (INT64)a.x - b.x), (INT)(2 * (INT64)a.y - b.y));
    canvas->ToExternal(&ahead, 1);
    POINT next{ahead.X, ahead.Y};
    CreateShapeLoop(next, 0, kMove);
}

int epUIViewAgent::OnCreateMouse(POINT docPt, UINT keys, int message)
{
    if (!(m_nActiveTool & kCreating)) return 0;
    // Only Shift and Ctrl reach the creator.
    const int flags = (int)(keys & (MK_SHIFT | MK_CONTROL));
    if (m_nActiveTool != kCreating)
    {
        // Armed: only a press starts the creation.
        if (message != kLeftDown) return 1;
        SetEditMode(EP_EDIT_NORMAL);
        SnapPoint(docPt.x, docPt.y, (UINT)flags, nullptr);
        const int level = m_snapManager.begin_read();
        const int started = StartCreation();
        m_snapManager.end_read(level);
        if (!started || m_nActiveTool != kCreating) return 1;
        if (m_pWnd) m_pWnd->SetCapture();
    }
    POINT at = docPt;
    CreateShapeLoop(at, flags, message);
    return 1;
}
