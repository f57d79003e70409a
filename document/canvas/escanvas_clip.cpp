// The canvas's part of copying and pasting: its selection (or all its shapes) as a
// self-contained clipboard block, the shapes of such a block added back, and deletion of the
// selection and of the selected control shapes.
//
// Block: BYTE tag 4, DWORD version, the style sheet's block of the styles the shapes use, the
// rectangle (4 x int32), DWORD count, the shapes (each starting with its type code). A block
// comes from any program through the clipboard: it is read whole into a scratch canvas, every
// count bounded by the bytes left, and only a block read to its end gives the canvas shapes.
#include <gdiplus.h>

#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esclipblock.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esundo.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esselstate.h"
#include "document/style/essheetpass.h"
#include "document/style/esstyleinternal.h"
#include "document/style/esstylesheet.h"

namespace
{
constexpr BYTE kClipTag = 4;
constexpr DWORD kClipWriteVersion = 0x02000837;

// The active history set aside for the length of a scope.
struct ClipUndoAside
{
    ClipUndoAside() : was(esObject::SetActiveUndo(nullptr)) {}
    ~ClipUndoAside() { esObject::SetActiveUndo(was); }
    Z_NO_COPY(ClipUndoAside);
    esUndo* was;
};
} // namespace

void* esCanvas::GetCurrentData(esStyleSheet* sheet)
{
    if (!GetFirstChild()) return nullptr;
    zSharedMemory memory(256);
    {
        zArchive ar(&memory, 0);
        ar.WriteByte(kClipTag);
        if (sheet && sheet->BeginSerilize(1, kClipWriteVersion))
        {
            esSheetPass pass(sheet);
            // The selection when the canvas holds it with a lead; otherwise what is not selected.
            const int key = (IsFocused() && m_pActiveShape) ? 1 : 0;
            const DWORD count = esPtrExchanger::SetObjNumber(GetFirstChild(), sheet, key);
            ar.WriteDWord(sheet->version());
            sheet->Serialize(ar, 0x10FFFF);
            RECT rc = GetFrameRect();
            if (key)
                if (esSelState* state = State()) rc = state->GetSelRect(0);
            ar << rc;
            ar.WriteDWord(count);
            for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
                if ((s->m_nObjKey ? 1 : 0) == key) s->Serialize(ar, sheet, 2);
        }
        ar.Close();
    }
    return esDetachClipBlock(memory);
}

void esCanvas::OnPast(zArchive& ar, esStyleSheet* sheet, esUndo* undo, Gdiplus::Matrix* matrix, int dropControls)
{
    if (m_pActiveShape) CancelAllSelect();
    const DWORD count = ar.ReadDWord();
    // Every shape record holds at least its type code.
    if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    // Read aside first: a record that breaks off leaves the shapes read so far to the scratch
    // canvas, which frees them, and this canvas unchanged.
    esCanvas scratch;
    std::vector<esShapeBase*> kept;
    esPtrExchanger exchanger;
    const WORD passed = 2;
    for (DWORD i = 0; i < count; i++)
    {
        const WORD code = ar.ReadWord();
        std::unique_ptr<esObject> made(CreateObject(code));
        // A kind this build cannot hold as a shape is damage, as in a stored canvas.
        if (!made || !made->isKindOf(esShapeBase::ID())) zApiThrowMemoryException();
        auto* shape = static_cast<esShapeBase*>(made.release());
        scratch.AddItem(shape, 1);
        shape->Serialize(ar, sheet, passed);
        if ((dropControls && code == ES_TYPE_SHAPE_CONTROL) || !KeepPastedHolder(shape))
        {
            scratch.Unlink(shape);
            delete shape;
            exchanger.Add(nullptr);
            continue;
        }
        exchanger.Add(shape);
        kept.push_back(shape);
    }
    // Whole: the shapes move over, on top.
    for (esShapeBase* shape : kept)
    {
        scratch.Unlink(shape);
        {
            ClipUndoAside aside;
            if (matrix) shape->AppendMatrix(matrix, nullptr);
            shape->m_nObjKey = 1;
            AddItem(shape, 1);
        }
        if (undo)
        {
            esUndo* was = esObject::SetActiveUndo(undo);
            shape->SetUnAddInfo();
            esObject::SetActiveUndo(was);
        }
    }
    if (!kept.empty() && !m_pActiveShape) SetActive(kept.back());
    exchanger.SwapIndexToPtr(sheet, undo);
    SetModifiedFlags(0);
}

void esCanvas::AppendGraphics(void* block, esStyleSheet* sheet)
{
    if (!block || !sheet) return;
    zSharedMemory memory(block);
    try
    {
        zArchive ar(&memory, 1);
        if (ar.ReadByte() != kClipTag) zApiThrowMemoryException();
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 1)) zApiThrowMemoryException();
        esSheetPass pass(sheet, 2, version);
        if (!pass) zApiThrowMemoryException();
        sheet->Serialize(ar, 0x10FFFF);
        RECT rc;
        ar >> rc;
        CancelAllSelect();
        OnPast(ar, sheet, nullptr, nullptr, 0);
    }
    catch (...)
    {
        // Another tag, a version this program cannot read, or a damaged block: nothing added.
    }
    // The block stays the caller's.
    memory.Detach();
}

void esCanvas::OnPast(void* block, Gdiplus::Matrix* matrix, esStyleSheet* sheet)
{
    esUndo* undo = esObject::m_pUndo;
    if (!block || !sheet || !undo) return;
    zSharedMemory memory(block);
    try
    {
        zArchive ar(&memory, 1);
        ar.ReadByte();
        const DWORD version = ar.ReadDWord();
        esSheetPass pass(sheet, 2, version);
        if (!pass) zApiThrowMemoryException();
        sheet->Serialize(ar, 0x10FFFF);
        RECT rc;
        ar >> rc;
        OnPast(ar, sheet, undo, matrix, 0);
    }
    catch (...)
    {
        // A damaged block adds nothing.
    }
    memory.Detach();
}

UINT esCanvas::DeleteSel()
{
    int emptied = 1;
    if (m_pActiveShape)
    {
        InvalidateState();
        emptied = IsSelectedAllItems();
    }
    if (emptied)
    {
        if (IsDeletable())
        {
            SetUnDelInfo();
            DeleteSlef(0, 0);
            return 2;
        }
        SetSelObj(nullptr, 0);
    }
    SetActive(nullptr);
    CheckRemoveControlAndLinkInfo(1);
    std::vector<esShapeBase*> doomed;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey) doomed.push_back(s);
    for (esShapeBase* s : doomed)
    {
        if (esObject::m_pUndo) s->SetUnDelInfo();
        Unlink(s);
        delete s;
    }
    InvalidateState();
    SetModifiedFlags(0);
    return 1;
}

int esCanvas::DeleteControlPoints()
{
    const auto isControlOnly = [](esShapeBase* s) {
        if (s->Is(ES_TYPE_SHAPE_CONTROL)) return 1;
        return s->isKindOf(esShapeGroup::ID()) ? static_cast<esShapeGroup*>(s)->IsCtrolOnly() : 0;
    };
    if (GetFirstChild() && IsDeletable())
    {
        int all = 1;
        for (esShapeBase* s = GetFirstChild(); s && all; s = s->GetNext()) all = s->m_nObjKey && isControlOnly(s);
        if (all)
        {
            SetUnDelInfo();
            DeleteSlef(0, 0);
            return 1;
        }
    }
    OnEdit(1, 0);
    int removed = 0;
    esShapeBase* lastKept = nullptr;
    for (esShapeBase* s = GetFirstChild(); s;)
    {
        esShapeBase* next = s->GetNext();
        if (s->m_nObjKey)
        {
            if (isControlOnly(s))
            {
                if (s == m_pActiveShape) SetActive(nullptr);
                if (esObject::m_pUndo) s->SetUnDelInfo();
                Unlink(s);
                delete s;
                removed = 1;
            }
            else
            {
                if (s->isKindOf(esShapeGroup::ID()) && static_cast<esShapeGroup*>(s)->RemoveControls()) removed = 1;
                lastKept = s;
            }
        }
        s = next;
    }
    if (removed)
    {
        InvalidateState();
        SetModifiedFlags(0);
    }
    OnEdit(0, 0);
    if (!m_pActiveShape && lastKept) SetActive(lastKept);
    return removed;
}
