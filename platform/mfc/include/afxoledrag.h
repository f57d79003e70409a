#pragma once
// OLE drag and drop inside this process: a data source that holds global memory blocks by
// clipboard format and runs the drag, the data object a drop target reads them through, and
// the drop target a window registers.
//
// The drag is a modal loop on the calling thread's queue while the mouse is captured: mouse
// moves find the registered window under the cursor (walking up from the window hit to its
// parents) and tell it enter, over and leave; releasing the button drops; Escape, a lost capture
// or a quit message cancel. Key state given to targets is MK_* flags (MK_CONTROL while Ctrl is
// down); points are in the target window's client coordinates. Where no target of this process
// lies under the cursor, the window layer's outside drag source (winoutsidedrag.h) may offer a
// copy of the drag's plain text (CF_UNICODETEXT) and picture (CF_ENHMETAFILE, whose block holds
// the enhanced metafile's bytes) to another program's window there.
#include <afxwin.h>
#include <oleidl.h>

#include <utility>
#include <vector>

class COleDataSource;

// What a target reads during a drag: a view of the source's blocks, borrowed for the drag.
class COleDataObject
{
public:
    COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Ours: the source the drag carries; it must outlive this object's use.
    void PlatformAttachSource(const COleDataSource* source) { m_pSource = source; }
    void Release() { m_pSource = nullptr; }

    BOOL IsDataAvailable(CLIPFORMAT format, void* formatEtc = nullptr) const;
    // A copy of the block (GlobalAlloc, every byte of its global size) that the caller frees;
    // null when the format is not offered.
    HGLOBAL GetGlobalData(CLIPFORMAT format, void* formatEtc = nullptr) const;
    // A new memory file over a copy of the block, positioned at its start; the caller deletes
    // it. Null when the format is not offered.
    CFile* GetFileData(CLIPFORMAT format, void* formatEtc = nullptr) const;

private:
    const COleDataSource* m_pSource = nullptr;
};

class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    // Frees every cached block.
    ~COleDataSource() override;

    // The source owns the block from now on; a block cached again under the same format
    // replaces (and frees) the earlier one.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, void* formatEtc = nullptr);
    void Empty();
    // Runs the drag until a drop or a cancel; the effect the target carried out
    // (DROPEFFECT_NONE for a cancel or a refused drop). Only effects within `effects` are
    // offered to the targets' answers.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startDrag = nullptr, void* dropSource = nullptr);

    // Ours: the cached block of a format (still the source's), or null.
    HGLOBAL PlatformFindData(CLIPFORMAT format) const;

private:
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_blocks;
};

class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    // Revokes the registration.
    ~COleDropTarget() override;

    // FALSE for no window, or a window that has a target already.
    BOOL Register(CWnd* wnd);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    // (DROPEFFECT)-1 by default: the drag then calls OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);

    // Ours: the target registered for exactly this window, or null.
    static COleDropTarget* PlatformFromHandle(HWND hwnd);

    HWND m_hWnd = nullptr;
};
