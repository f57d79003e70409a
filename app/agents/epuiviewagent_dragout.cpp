// The view as a drag source: the selection packed as clipboard data and offered through an OLE
// data source while the drag loop runs. The document being dragged from is kept for the drop
// targets of this process, which tell a move inside one document from a copy between two.
#include "app/agents/epuiviewagent.h"

#include <afxole.h>
#include <gdiplus.h>

#include "app/agents/epresourcedrag.h"
#include "app/shell/epdocument.h"
#include "document/canvas/escanvas.h"
#include "document/core/essettings.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

namespace
{
const int kDragKindGraphics = 4;
const int kDragKindText = 5;
// The body text's controller.
const UINT kDragBodyText = 1;

// The document whose content is being dragged; null while no drag of a view runs.
esBaseDoc* g_dragSource = nullptr;
} // namespace

esBaseDoc* epUIViewAgent::GetDragSourceDoc()
{
    return g_dragSource;
}

HGLOBAL epUIViewAgent::GetClipData(BYTE kind)
{
    return m_pDocument ? (HGLOBAL)m_pDocument->GetClipData(kind) : nullptr;
}

HGLOBAL epUIViewAgent::GetClipExamData(UINT& format)
{
    return m_pDocument ? (HGLOBAL)m_pDocument->GetClipExamData(format) : nullptr;
}

void epUIViewAgent::DragOut(int kind)
{
    kind &= 0xF;
    HGLOBAL data = GetClipData((BYTE)kind);
    if (!data) return;
    ::ReleaseCapture();
    SetActiveTool(0, 0);
    g_dragSource = m_pDocument;
    epSetResourceDragKind(kind);
    {
        // The source owns what it caches, and frees it when it goes.
        COleDataSource source;
        if (kind == kDragKindGraphics)
        {
            source.CacheGlobalData((CLIPFORMAT)esSetting::YGK_Grap, data);
            // Other programs take the selected shapes as a picture.
            if (HGLOBAL picture = SelectionPictureBlock()) source.CacheGlobalData(CF_ENHMETAFILE, picture);
        }
        else if (kind == kDragKindText)
        {
            source.CacheGlobalData((CLIPFORMAT)esSetting::YGK_Text, data);
            // Other programs take the plain text; the block ends with its own zero character.
            if (esTextUI* ui = GetTUI(ES_TUI_ANY))
                if (HGLOBAL text = (HGLOBAL)ui->GetSelText(1)) source.CacheGlobalData(CF_UNICODETEXT, text);
            UINT format = 0;
            if (HGLOBAL exam = GetClipExamData(format))
            {
                if (format)
                    source.CacheGlobalData((CLIPFORMAT)format, exam);
                else
                    ::GlobalFree(exam);
            }
        }
        else
        {
            ::GlobalFree(data);
            data = nullptr;
        }
        if (data) source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    }
    g_dragSource = nullptr;
}

HGLOBAL epUIViewAgent::SelectionPictureBlock()
{
    esCanvas* canvas = GetActiveCanvas();
    HDC reference = canvas ? ::GetDC(nullptr) : nullptr;
    if (!reference) return nullptr;
    HENHMETAFILE picture = canvas->CreateEnhMetafile_FormCurSel(reference, GetStyleSheet(), Gdiplus::EmfTypeEmfPlusOnly);
    ::ReleaseDC(nullptr, reference);
    if (!picture) return nullptr;
    const UINT size = ::GetEnhMetaFileBits(picture, 0, nullptr);
    HGLOBAL block = size ? ::GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
    void* bytes = block ? ::GlobalLock(block) : nullptr;
    const bool copied = bytes && ::GetEnhMetaFileBits(picture, size, static_cast<BYTE*>(bytes)) == size;
    if (bytes) ::GlobalUnlock(block);
    ::DeleteEnhMetaFile(picture);
    if (copied) return block;
    if (block) ::GlobalFree(block);
    return nullptr;
}

int epUIViewAgent::DragEmbedder(esCanvas* canvas)
{
    SetActiveTool(0, 0);
    esChrObj* embedder = canvas ? canvas->GetEmbedder() : nullptr;
    if (!embedder) return 0;
    CancelCanvasSelection(1, 0);
    esTextUI* ui = GetTUI(kDragBodyText);
    auto* line = dynamic_cast<esTextLine*>(embedder->GetParent());
    if (!ui || !line)
    {
        Invalidate();
        return 1;
    }
    // The canvas as one character of its line, then dragged as text while the button is held.
    const int at = embedder->Pos();
    ui->GetSelector()->Select(line, at, line, at + 1);
    ui->UpdateSelInfo(0, 1);
    Invalidate();
    ::Sleep(0);
    if (::GetKeyState(VK_LBUTTON) < 0) DragOut(kDragKindText);
    return 1;
}
