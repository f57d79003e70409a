// The About dialog.
#include "app/shell/epaboutdlg.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "ui/controls/xmemdc.h"

#include <gdiplus.h>

namespace
{
constexpr WORD kIdsVersion = 2289;
constexpr UINT kPictureResource = 330;
// The program's version, as string 2289 shows it.
constexpr int kVersion[4] = {2, 0, 8, 55};
// Used while the string table has no text for the version line.
const WCHAR kDefaultVersionFormat[] = u"Version: v%d.%d.%d.%d";

// The version text comes from the language tables, which are data files: it is used as the
// format only when its conversions are at most four integers, so that a damaged or foreign text
// can never make the formatting read what was not passed.
bool TakesFourIntegers(const WCHAR* format)
{
    int conversions = 0;
    for (const WCHAR* p = format; *p; ++p)
    {
        if (*p != u'%') continue;
        ++p;
        if (*p == u'%') continue;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
            ++p;
        while (*p >= u'0' && *p <= u'9')
            ++p;
        if (*p != u'd' && *p != u'i' && *p != u'u' && *p != u'x' && *p != u'X') return false;
        if (++conversions > 4) return false;
    }
    return true;
}

#include "app/shell/epaboutdlg.dlg.h"
} // namespace

BEGIN_MESSAGE_MAP(epAboutDlg, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epAboutDlg::epAboutDlg(CWnd* parent) : xDialog(IDD_ABOUTBOX, parent)
{
    InitModalIndirect(&kAboutTemplate, parent);
}

epAboutDlg::~epAboutDlg()
{
    delete m_pPicture;
}

CString epAboutDlg::BuildLine()
{
    CString line(u"Build: ");
    line += CString(__DATE__);
    line += u" ";
    line += CString(__TIME__);
    return line;
}

BOOL epAboutDlg::OnInitDialog()
{
    xDialog::OnInitDialog();
    const WCHAR* format = esHelper::LoadAppString(kIdsVersion);
    CString version;
    if (!format || !*format || !TakesFourIntegers(format)) format = kDefaultVersionFormat;
    version.Format(format, kVersion[0], kVersion[1], kVersion[2], kVersion[3]);
    SetDlgItemText(IDC_ABOUT_VERSION, version);
    SetDlgItemText(IDC_ABOUT_BUILD, BuildLine());
    return TRUE;
}

void epAboutDlg::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void epAboutDlg::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bPictureTried)
    {
        m_bPictureTried = true;
        m_pPicture = LoadPngResource(kPictureResource);
    }
    CRect area;
    if (!m_pPicture || !GetItemRect(IDC_ABOUT_PICTURE, &area)) return;
    xMemDC mem(&dc, &area);
    mem.FillBack(RGB(255, 255, 255));
    {
        Gdiplus::Graphics g(mem.GetSafeHdc());
        g.SetPageUnit(Gdiplus::UnitPixel);
        g.DrawImage(m_pPicture, 0, 0, area.Width(), area.Height());
    }
    mem.EndPaint();
}
