// The marked-text dialog.
#include "app/dialogs/page/epdlgmarkparser.h"
#include "platform/user/include/user_dlgtext.h"
#include "platform/user/include/winimm.h"

#include <algorithm>
#include <cstring>

#include "app/shell/services/epclipread.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
#include "app/dialogs/page/epdlgmarkparser.dlg.h"

// The clipboard's block of the format, read within its size (the clipboard open).
zwstr ClipText(UINT format)
{
    HANDLE handle = ::GetClipboardData(format);
    const void* data = handle ? ::GlobalLock(handle) : nullptr;
    if (!data) return zwstr();
    const SIZE_T size = ::GlobalSize(handle);
    zwstr text = format == CF_UNICODETEXT ? epReadClipUnicode(data, size) : epReadClipAnsi(data, size);
    ::GlobalUnlock(handle);
    return text;
}
} // namespace

int epDlgMarkParser::m_nLastMarkType = 0;

BEGIN_MESSAGE_MAP(epDlgMarkParser, xDialog)
ON_BN_CLICKED(IDC_MARK_PASTE, OnPaste)
ON_CONTROL_RANGE(BN_CLICKED, IDC_MARK_TYPE_TEXT, IDC_MARK_TYPE_CHATBOT, OnMarkType)
ON_EN_CHANGE(IDC_MARK_TEXT, OnTextChange)
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

epDlgMarkParser::epDlgMarkParser(esFontSheet* fonts, CWnd* parent)
    : epModalDialog(IDD_MARK_PARSER, parent), m_nMarkType(m_nLastMarkType)
{
    InitModalIndirect(&kMarkTemplate, parent);
    if (fonts) m_preview.GetStyleSheet()->UpdateForm(fonts);
}

int epDlgMarkParser::ReaderModeOf(int markType)
{
    switch (markType)
    {
    case 1:
        return emark_latex;
    case 2:
        return emark_markdown;
    case 3:
        return emark_AI;
    default:
        return -1;
    }
}

BOOL epDlgMarkParser::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    if (xVisualManager* vm = xVisualManager::GetInstance())
    {
        LOGFONTW lf{};
        vm->GetLogFont(&lf);
        zwstr face;
        vm->GetUIFont(face);
        if (!face.IsEmpty())
        {
            const int n = face.GetLength() < LF_FACESIZE - 1 ? face.GetLength() : LF_FACESIZE - 1;
            std::memcpy(lf.lfFaceName, face.GetString(), sizeof(WCHAR) * (size_t)n);
            lf.lfFaceName[n] = 0;
        }
        lf.lfHeight = 24;
        if (m_editFont.CreateFontIndirect(&lf))
            SendDlgItemMessage(IDC_MARK_TEXT, WM_SETFONT, (WPARAM)(HFONT)m_editFont, TRUE);
    }
    m_preview.Initialize(60000, 20000, 0);
    ShowMarkType();
    PasteFromClipboard();
    if (m_nMarkType != 0)
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MARK_TEXT), SW_HIDE);
    else
    {
        // The caret at the start of the text, in view.
        SendDlgItemMessage(IDC_MARK_TEXT, EM_SETSEL, 0, 0);
        SendDlgItemMessage(IDC_MARK_TEXT, EM_SCROLLCARET, 0, 0);
    }
    return TRUE;
}

void epDlgMarkParser::ShowMarkType()
{
    CheckRadioButton(IDC_MARK_TYPE_TEXT, IDC_MARK_TYPE_CHATBOT, IDC_MARK_TYPE_TEXT + m_nMarkType);
}

void epDlgMarkParser::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    xDialog::OnActivate(state, other, minimized);
    // Mark-up is typed without composition.
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_MARK_TEXT)) ::ImmAssociateContext(edit, nullptr);
}

int epDlgMarkParser::PasteFromClipboard()
{
    m_nScrollPos = 0;
    m_nScrollRange = 0;
    UINT format = 0;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT))
        format = CF_UNICODETEXT;
    else if (::IsClipboardFormatAvailable(CF_TEXT))
        format = CF_TEXT;
    if (!format || !::OpenClipboard(GetSafeHwnd())) return 0;
    const zwstr text = ClipText(format);
    ::CloseClipboard();
    // ANSI text that converts to nothing is no text.
    if (format == CF_TEXT && text.GetLength() < 1) return 0;
    SetDlgItemText(IDC_MARK_TEXT, text.GetString());
    m_bTextPresent = TRUE;
    if (m_nMarkType != 0) Interpret();
    return 1;
}

void epDlgMarkParser::OnPaste()
{
    // The next paint lays the preview out again.
    if (PasteFromClipboard()) m_preview.GetMainTable()->SetModifiedFlags(0);
}

void epDlgMarkParser::OnMarkType(UINT)
{
    const int checked = GetCheckedRadioButton(IDC_MARK_TYPE_TEXT, IDC_MARK_TYPE_CHATBOT);
    if (checked < IDC_MARK_TYPE_TEXT) return;
    const int type = checked - IDC_MARK_TYPE_TEXT;
    if (type == m_nMarkType) return;
    m_nMarkType = type;
    Interpret();
}

void epDlgMarkParser::Interpret()
{
    const int mode = ReaderModeOf(m_nMarkType);
    if (mode >= 0 && m_bTextPresent)
    {
        CString text;
        GetDlgItemText(IDC_MARK_TEXT, text);
        txDocReader reader((emark)mode);
        const WCHAR* chars = (const WCHAR*)text;
        const int length = text.GetLength();
        if (reader.CopyFrom(chars, length))
        {
            txCmdItem root(u"root", TXCMD_INFO());
            root.ResetCmdID(TXID_ROOT);
            reader.Read(&root, 0);
            if (reader.GetErrorCode() != 0)
            {
                const zwstr& description = reader.GetErrorDescription();
                if (!description.IsEmpty()) esMsgBox(description.GetString(), MB_ICONINFORMATION);
                m_nMarkType = 0;
                ShowMarkType();
            }
            else if (!reader.ReadDoc(&root, &m_preview))
                m_nMarkType = 0;
        }
        m_preview.RecalcLayout();
    }
    HWND edit = ::GetDlgItem(m_hWnd, IDC_MARK_TEXT);
    if (m_nMarkType == 0)
    {
        if (edit) ::ShowWindow(edit, SW_SHOW);
        return;
    }
    if (edit) ::ShowWindow(edit, SW_HIDE);
    const RECT p = GetPreviewRect();
    const zRect d = m_preview.GetDocRect();
    const int pw = p.right - p.left, ph = p.bottom - p.top;
    int range = 0;
    if (d.Width() > 0)
    {
        const long long tall = (long long)d.Height() * pw / d.Width() + 100 - ph;
        range = tall > 0 ? (int)tall : 0;
    }
    if (range != m_nScrollRange)
    {
        m_nScrollRange = range;
        m_nScrollPos = 0;
    }
    ::InvalidateRect(m_hWnd, &p, TRUE);
}

RECT epDlgMarkParser::GetPreviewRect()
{
    RECT area{0, 0, 0, 0};
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_MARK_TEXT))
    {
        ::GetWindowRect(edit, &area);
        ScreenToClient(&area);
    }
    return area;
}

void epDlgMarkParser::DrawPreview(CDC* dc)
{
    HWND edit = ::GetDlgItem(m_hWnd, IDC_MARK_TEXT);
    if (!dc || m_nMarkType == 0 || (edit && ::IsWindowVisible(edit))) return;
    m_preview.RecalcLayout();
    RECT area = GetPreviewRect();
    if (area.right <= area.left || area.bottom <= area.top) return;
    xMemDC buffer(dc, &area);
    if (!buffer.GetSafeHdc()) return;
    buffer.FillBack(::GetSysColor(COLOR_WINDOW));
    const int w = area.right - area.left, h = area.bottom - area.top;
    {
        RECT target{0, -m_nScrollPos, w, h - m_nScrollPos};
        eg_gui::GDC gdc(buffer.GetSafeHdc());
        m_preview.DrawMTG(&gdc, &target, 0, nullptr);
        gdc.Detach();
    }
    HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    const RECT whole{0, 0, w, h};
    ::FrameRect(buffer.GetSafeHdc(), &whole, frame);
    ::DeleteObject(frame);
    buffer.EndPaint();
}

void epDlgMarkParser::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

BOOL epDlgMarkParser::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (delta != 0 && m_nScrollRange > 0)
    {
        const int pos = std::clamp(m_nScrollPos + (delta > 0 ? -zPixel(50) : zPixel(50)), 0, m_nScrollRange);
        if (pos != m_nScrollPos)
        {
            m_nScrollPos = pos;
            const RECT p = GetPreviewRect();
            ::InvalidateRect(m_hWnd, &p, FALSE);
        }
    }
    return xDialog::OnMouseWheel(flags, delta, point);
}

void epDlgMarkParser::OnOK()
{
    m_nLastMarkType = m_nMarkType;
    if (m_nMarkType == 0)
    {
        CString text;
        GetDlgItemText(IDC_MARK_TEXT, text);
        m_strText = zwstr((const WCHAR*)text);
    }
    EndDialog(IDOK);
}

HGLOBAL epDlgMarkParser::GetContentData()
{
    zSharedMemory memory(256);
    {
        zArchive ar(&memory, 0);
        m_preview.GetDocData(ar);
        ar.Close();
    }
    return (HGLOBAL)memory.Detach();
}
