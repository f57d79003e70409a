// The character tool windows.
#include "app/dialogs/text/epdlgotherchar.h"
#include "platform/user/include/user_dlgtext.h"

#include <string>
#include <vector>

#include "app/shell/services/epframemessages.h"
#include "ui/controls/xprofile.h"

namespace
{
// Both the placing of the buttons and the height at which the edit row starts are worked out from
// this number, so a change here moves the whole layout.
constexpr int kOtherCharColumns = 6;
// SetFavourites clamps to this number of buttons. Their ids run from 3100 to 3135 and must stay
// below 3140, the id of the edit box.
constexpr int kOtherCharCells = 36;

// A grid of square buttons, then (for the first dialog) the edit box and its button.
std::vector<PLATFORM_DLGITEM> CharGrid(int count, int firstId, bool withEdit)
{
    std::vector<PLATFORM_DLGITEM> items;
    for (int i = 0; i < count; ++i)
    {
        // Places are 18 units apart and count along the rows: button 8 is in column 2 of row 1, so
        // x = 43 and y = 25.
        const int x = 7 + (i % kOtherCharColumns) * 18;
        const int y = 7 + (i / kOtherCharColumns) * 18;
        items.push_back({u"Button", firstId + i, u"", (short)x, (short)y, 16, 16, WS_TABSTOP | BS_PUSHBUTTON, 0});
    }
    if (withEdit)
    {
        // The row count is rounded up so that a part-filled last row keeps its space: 36 buttons
        // give 6 rows and y = 7 + 108 + 4 = 119.
        const int y = 7 + ((count + kOtherCharColumns - 1) / kOtherCharColumns) * 18 + 4;
        items.push_back({u"Edit", IDC_OTHERCHAR_EDIT, u"", 7, (short)y, 50, 14, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0});
        items.push_back({u"Button", IDC_OTHERCHAR_SET, u"Set", 61, (short)y, 40, 14, WS_TABSTOP | BS_PUSHBUTTON, 0});
    }
    return items;
}

const PLATFORM_DLGTEMPLATE& OtherCharTemplate()
{
    // Built on the first call and kept for the rest of the run.
    static const std::vector<PLATFORM_DLGITEM> items = CharGrid(kOtherCharCells, IDC_OTHERCHAR_FIRST, true);
#include "app/dialogs/text/epdlgotherchar.dlg.h"
    return tmpl;
}

const PlatformDialogCatalogueEntry kOtherCharCatalogued("OtherCharTemplate", &OtherCharTemplate());

// Posted, not sent, so the button's click handler has returned before the frame inserts the
// character. Without a main window the character is dropped.
void PostCharToFrame(WCHAR ch, LPARAM font)
{
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(EPM_INSERTCHAR, ch, font);
}
} // namespace

// ---------------------------------------------------------------- epDlgOtherChar

epDlgOtherChar::epDlgOtherChar(CWnd* owner) : xDialog(IDD_OTHERCHAR, owner) {}

BOOL epDlgOtherChar::Create(CWnd* owner)
{
    return CreateIndirect(&OtherCharTemplate(), owner);
}

// The table is kept by pointer and must outlive its use here. Create fills no buttons, so a call
// made before the window exists has to be repeated after it.
void epDlgOtherChar::SetFavourites(WCHAR* table, int count, int expanded)
{
    m_pTable = table;
    m_nCount = std::min(count, kOtherCharCells);
    m_nExpanded = expanded ? 1 : 0;
    ShowTable();
}

void epDlgOtherChar::ShowTable()
{
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < kOtherCharCells; ++i)
    {
        // Places past the count, and all of them when there is no table, get an empty caption.
        const WCHAR text[2] = {i < m_nCount && m_pTable ? m_pTable[i] : u'\0', u'\0'};
        ::SetDlgItemTextW(m_hWnd, IDC_OTHERCHAR_FIRST + i, text);
    }
    for (int id : {IDC_OTHERCHAR_EDIT, IDC_OTHERCHAR_SET})
        if (HWND item = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(item, m_nExpanded ? SW_SHOW : SW_HIDE);
}

BOOL epDlgOtherChar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Buttons past the last favourite fail this test and go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_OTHERCHAR_FIRST && id < IDC_OTHERCHAR_FIRST + m_nCount && m_pTable)
    {
        const int i = id - IDC_OTHERCHAR_FIRST;
        // In the expanded layout a click only chooses the place that the Set button will fill. In
        // the normal one an empty place types nothing, yet the click still counts as handled.
        if (m_nExpanded)
            m_nSelected = i;
        else if (m_pTable[i])
            PostCharToFrame(m_pTable[i], -1);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_OTHERCHAR_SET && m_nExpanded && m_pTable)
    {
        WCHAR text[8] = {};
        ::GetDlgItemTextW(m_hWnd, IDC_OTHERCHAR_EDIT, text, 8);
        // With an empty edit box or an unchanged character nothing is written and the frame is not
        // told.
        if (!text[0] || text[0] == m_pTable[m_nSelected]) return TRUE;
        m_pTable[m_nSelected] = text[0];
        xProfile().WriteBinary(u"Setting", u"Symbols", reinterpret_cast<BYTE*>(m_pTable),
                               (UINT)(m_nCount * sizeof(WCHAR)));
        ShowTable();
        // Sent last and synchronously, when the table and the profile already hold the new
        // character.
        if (CWnd* main = AfxGetMainWnd()) main->SendMessage(EPM_FAVSYMBOLSCHANGED, 0, 0);
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}
