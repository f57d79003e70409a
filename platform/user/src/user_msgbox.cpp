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
    // Lines at about four dialog units a character, wrapped within the box.
    int perLine = std::max(1, (width - 14) / 4);
    int lines = 0;
    size_t start = 0;
    while (true)
    {
        size_t end = body.find(u'\n', start);
        size_t len = (end == std::u16string::npos ? body.size() : end) - start;
        lines += std::max<int>(1, (int)((len + (size_t)perLine - 1) / (size_t)perLine));
        if (end == std::u16string::npos) break;
        start = end + 1;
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
