// Object inserts the view forwards to its agent: a picture from a file, an empty canvas at the
// caret, a video, sound or photo frame, and the format brush as a mouse tool.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/shell/epfiledialog.h"
#include "app/shell/epmainframe.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/edit/estextui.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"

namespace
{
// The undo steps of the inserts.
const int kObjInsertPicture = 33393;
const int kObjInsertCanvas = 33395;
const int kObjInsertMedia = 651;
// The controllers the inserts take: any text for a picture, the body text for a canvas.
const UINT kObjInsertAnyOwner = 31;
const UINT kObjInsertBody = 1;
// A picture goes into the text of the body, a box or a cell.
const UINT kObjInsertText = 23;
// The shape kind of the picture stamp.
const UINT kPictureStampKind = 0xA010;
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

int epUIViewAgent::InsertImage(esDtImg* picture, int inText)
{
    if (!picture) return 0;
    if (inText && GetTUI(kObjInsertText))
    {
        esImageObj entry(picture);
        return PlacePicture(entry, kObjInsertPicture, 1);
    }
    // The user places it with the picture stamp; a picture still waiting gives way.
    esImageObj* previous = esSetting::m_pFillImage;
    esSetting::m_pFillImage = new esImageObj(picture);
    delete previous;
    BeginCreateShape((int)kPictureStampKind);
    return 1;
}

const WCHAR* epUIViewAgent::MediaFilter()
{
    return u"Common media formats|*.avi;*.wmv;*.rm;*.ram;*.rmvb;*.ra;*.mpg;*.mpeg;*.mp4;*.mov;*.swf|"
           u"Windows Media Video(*.avi;*wmv;*wmp;*wm;*asf)|*.avi;*.wmv;*.wmp;*.wm;*.asf|"
           u"Real(*.rm;*ram;*rmvb;*rpm;*ra;*rt;*rp;*smi;*smil;*.scm)|"
           u"*.rm;*.ram;*.rmvb;*.rpm;*.ra;*.rt;*.rp;*.smi;*.smil;*.scm|"
           u"MPEG Video(*.mpg;*mpeg;*mpe;*m1v;*m2v;*mpv2;*mp2v;*dat;*mp4;*m4v;*m4p;*m4b;*ts;*tp;*tpr;*pva;*pss;*.wv;)|"
           u"*.mpg;*.mpeg;*.mpe;*.m1v;*.m2v;*.mpv2;*.mp2v;*.dat;*.mp4;*.m4v;*.m4p;*.m4b;*.ts;*.tp;*.tpr;*.pva;*.pss;*.wv;|"
           u"DVD(*.vob;*ifo;*ac3;*dts)|*.vob;*.ifo;*.ac3;*.dts|"
           u"Quicktime(*.mov;*qt;*mr;*3gp;*3gpp;*3g2;*3gp2)|*.mov;*.qt;*.mr;*.3gp;*.3gpp;*.3g2;*.3gp2|"
           u"Flash Files(*.flv;*swf;*.f4v)|*.flv;*.swf;*.f4v|"
           u"Playlist(*.smpl;*.asx;*m3u;*pls;*wvx;*wax;*wmx;*mpcpl)|*.smpl;*.asx;*.m3u;*.pls;*.wvx;*.wax;*.wmx;*.mpcpl|"
           u"All Files(*.*)|*.*||";
}

int epUIViewAgent::SelectMediaFile(zwstr& path)
{
    epFileDialog dialog(TRUE, u"*.*", nullptr, 0, MediaFilter(), GetMainFrame());
    if (DoModal(&dialog, 0) != IDOK) return 0;
    const CString chosen = dialog.GetPathName();
    if (chosen.IsEmpty()) return 0;
    path = zwstr((const WCHAR*)chosen);
    return 1;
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

BOOL epUIViewAgent::InsertMediaObject(WORD kind)
{
    esTextUI* ui = GetTUI(kObjInsertText);
    // Without a text the user draws the frame on a canvas.
    if (!ui) return BeginCreateShape((int)kind) ? TRUE : FALSE;
    if (!OnBeginModify(kObjInsertMedia)) return FALSE;
    esCanvas* canvas = ui->InsertRecorderObject(kind);
    if (!OnEndModify(1, 0)) return FALSE;
    if (canvas) FocusCanvasPage(canvas, 1, 1);
    return TRUE;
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
