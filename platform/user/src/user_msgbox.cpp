// Message boxes as dialogs of the window layer: the text, the buttons of the box's type, the
// default button MB_DEFBUTTONn names, and Escape only where the box has a way out (Cancel, or
// the lone OK).
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

namespace user
{
namespace msgbox
{

struct ButtonDef
{
    int id;
    LPCWSTR text;
};

std::vector<ButtonDef> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO:
        return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
    default:
        return {{IDOK, u"OK"}};
    }
}

struct Box
{
    std::vector<ButtonDef> buttons;
    int defId;
};

INT_PTR CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
    {
        auto* box = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        SendMessageW(hwnd, DM_SETDEFID, (WPARAM)box->defId, 0);
        SendMessageW(hwnd, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(hwnd, box->defId), TRUE);
        return FALSE; // the focus is set
    }
    if (msg != WM_COMMAND) return FALSE;
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!box) return FALSE;
    int id = LOWORD(wParam);
    bool known = std::any_of(box->buttons.begin(), box->buttons.end(), [id](const ButtonDef& b) { return b.id == id; });
    if (known) EndDialog(hwnd, id);
    // Escape and closing answer OK on a box with nothing but OK; elsewhere they need a Cancel.
    else if (id == IDCANCEL && box->buttons.size() == 1) EndDialog(hwnd, box->buttons[0].id);
    return TRUE;
}

} // namespace msgbox
} // namespace user

using namespace user::msgbox;

int PlatformMessageBoxDialog(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    Box box{ButtonsOf(type), 0};
    box.defId = PlatformMessageBoxDefaultButton(type);
    std::u16string body = text ? text : u"";
    const short buttonW = 50, buttonH = 14, gap = 6;
    short n = (short)box.buttons.size();
    short width = (short)std::max<int>(180, n * (buttonW + gap) + 14);
    // The text's height as the static will wrap it, in the box's font (the template's default).
    int lines = 1;
    {
        HFONT font = CreateFontW(-((8 * 96 + 36) / 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                 0, u"MS Shell Dlg");
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
        static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        SIZE letters{};
        GetTextExtentPoint32W(dc, kLetters, 52, &letters);
        const int baseX = letters.cx > 0 ? (int)((letters.cx / 26 + 1) / 2) : 6;
        // A pixel less than the static gets, for the rounding of dialog units.
        RECT need{0, 0, std::max(1, ((width - 14) * baseX + 2) / 4 - 1), 0};
        SIZE line{};
        GetTextExtentPoint32W(dc, u"X", 1, &line);
        const int height = DrawTextW(dc, body.c_str(), (int)body.size(), &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (line.cy > 0) lines = std::max(1, (height + line.cy - 1) / line.cy);
        SelectObject(dc, old);
        DeleteDC(dc);
        if (font) DeleteObject(font);
    }
    short textH = (short)std::min(lines * 8, 400);
    std::vector<PLATFORM_DLGITEM> items;
    items.push_back({WC_STATICW, 0xFFFF, body.c_str(), 7, 7, (short)(width - 14), textH, SS_LEFT | SS_NOPREFIX, 0});
    short y = (short)(7 + textH + 10);
    short x = (short)(width - n * (buttonW + gap) - 1);
    for (size_t i = 0; i < box.buttons.size(); ++i)
    {
        const ButtonDef& b = box.buttons[i];
        DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (b.id == box.defId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // The buttons in the interface language; the caller's caption and text as given.
        items.push_back({WC_BUTTONW, b.id, PlatformDialogText(b.text), (short)(x + i * (buttonW + gap)), y, buttonW,
                         buttonH, style, 0});
    }
    PLATFORM_DLGTEMPLATE t{caption ? caption : PlatformDialogText(u"Error"),
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                           0,
                           0,
                           0,
                           width,
                           (short)(y + buttonH + 7),
                           nullptr,
                           0,
                           items.data(),
                           (int)items.size()};
    INT_PTR r = DialogBoxIndirectParamW(nullptr, &t, owner, &BoxProc, (LPARAM)&box);
    return r < 0 ? 0 : (int)r;
}
