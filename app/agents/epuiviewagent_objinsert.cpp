// Object inserts the view forwards to its agent: a picture from a file, an empty canvas at the
// caret, and the format brush as a mouse tool.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/shell/epfiledialog.h"
#include "app/shell/epmainframe.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/edit/estextui.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"

namespace
{
// The undo steps of the inserts.
const int kObjInsertPicture = 33393;
const int kObjInsertCanvas = 33395;
// The controllers the inserts take: any text for a picture, the body text for a canvas.
const UINT kObjInsertAnyOwner = 31;
const UINT kObjInsertBody = 1;
const WCHAR kObjInsertFilter[] = u"*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff;*.emf;*.wmf|"
                                 u"*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff;*.emf;*.wmf|";
} // namespace

esDtImg* epUIViewAgent::ChooseImageFile()
{
    epFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                        kObjInsertFilter, GetMainFrame());
    if (DoModal(&dialog, 0) != IDOK) return nullptr;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty()) return nullptr;
    return esDtImg::FromFile(path, 1);
}

int epUIViewAgent::InsertImage(esDtImg* picture, int select)
{
    if (!picture) return 0;
    esImageObj entry(picture);
    return PlacePicture(entry, kObjInsertPicture, select);
}

int epUIViewAgent::InsertCanvas()
{
    esTextUI* ui = GetTUI(kObjInsertBody);
    if (!ui || !OnBeginModify(kObjInsertCanvas)) return 0;
    esCanvas* canvas = ui->InsertCanvas();
    OnEndModify(1, 0);
    if (!canvas) return 0;
    FocusCanvasPage(canvas, 1, 1);
    return 1;
}

int epUIViewAgent::StartFormatBrush()
{
    esTextUI* ui = GetTUI(kObjInsertAnyOwner);
    const int running = ui && m_nActiveTool && (UINT)m_nActiveTool == ui->GetFormatBrushType();
    if (running || !ui)
    {
        if (running) SetActiveTool(0, 1);
        return m_nActiveTool;
    }
    const UINT brush = ApplyFormatBrush(0);
    if (brush) SetActiveTool((int)brush, 1);
    return m_nActiveTool;
}

DWORD epUIViewAgent::CanStartFormatBrush()
{
    esTextUI* ui = GetTUI(kObjInsertAnyOwner);
    if (!ui) return 0;
    const int running = m_nActiveTool && (UINT)m_nActiveTool == ui->GetFormatBrushType();
    return 1u | (running ? 2u : 0u);
}
