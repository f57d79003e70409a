// Every label, check box, radio button, push button and group box of every catalogued template
// shows its whole text in each interface language, in the dialog's font and in the framework's
// font that the program's dialogs take (whichever is wider).
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/eplanguage.h"
#include "app/tests/appfixture.h"
#include "app/tests/language/languagetest.h"
#include "platform/user/include/user_dlgtext.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{

bool IsClassName(LPCWSTR cls, LPCWSTR name)
{
    return cls && !IS_INTRESOURCE(cls) && lstrcmpiW(cls, name) == 0;
}

// How a control lays out its text: the room it leaves beside its box or frame, and whether the
// text wraps at words. False for controls that show no text of their template.
struct TextRoom
{
    int inset = 0;
    bool wraps = false;
};

bool RoomOf(const PLATFORM_DLGITEM& item, TextRoom* room)
{
    if (IsClassName(item.className, u"Static"))
    {
        const DWORD type = item.style & SS_TYPEMASK;
        if (type > SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
            return false; // pictures, frames
        room->wraps = type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP;
        return true;
    }
    if (!IsClassName(item.className, u"Button")) return false;
    switch (item.style & BS_TYPEMASK)
    {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        room->inset = 2; // the frame
        return true;
    case BS_GROUPBOX:
        room->inset = 16; // the caption's margins on the frame
        return true;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        room->inset = (item.style & BS_PUSHLIKE) ? 2 : 17; // the 13-pixel box and its gap
        return true;
    default:
        return false; // owner-drawn and the like
    }
}

// The size the text takes in `font`: one line, or wrapped at words within `width`.
SIZE Needed(HDC dc, HFONT font, const std::u16string& text, int width, bool wraps)
{
    SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), (int)text.size(), &r, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Every text of the template that does not fit, one line each.
void CheckTemplate(const PlatformCataloguedDialog& entry, enmLG language, std::vector<std::string>* faults)
{
    const PLATFORM_DLGTEMPLATE& t = *entry.tmpl;
    // An empty dialog of the same font maps the template's units.
    HWND dialog = langtest::ProbeDialogOf(t);
    ASSERT_TRUE(dialog) << entry.name;
    HFONT dialogFont = (HFONT)SendMessageW(dialog, WM_GETFONT, 0, 0);
    HFONT frameworkFont = (HFONT)xVisualControl::GetFont(dialog)->GetSafeHandle();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dialogFont);
    for (int k = 0; k < t.count; ++k)
    {
        const PLATFORM_DLGITEM& item = t.items[k];
        TextRoom room;
        if (!item.text || !*item.text || item.cx <= 0 || item.cy <= 0 || !RoomOf(item, &room)) continue;
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(dialog, &r);
        const int width = r.right - r.left - room.inset, height = r.bottom - r.top;
        const std::u16string text = PlatformDialogTextIn(item.text, zAppLange::GetLangeID());
        SIZE need{0, 0};
        for (HFONT font : {dialogFont, frameworkFont})
        {
            if (!font) continue;
            const SIZE s = Needed(dc, font, text, width, room.wraps);
            need.cx = std::max(need.cx, s.cx);
            need.cy = std::max(need.cy, s.cy);
        }
        const bool fits = need.cx <= width && (!room.wraps || need.cy <= height);
        if (!fits)
            faults->push_back(std::string(entry.name) + " item " + std::to_string(k) + " (id " +
                              std::to_string(item.id) + ") \"" + testsupport::U8(text) + "\" in " +
                              langtest::LanguageName(language) + ": " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels, needs " + std::to_string(need.cx) + " x " +
                              std::to_string(need.cy));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DestroyWindow(dialog);
}

} // namespace

TEST(DialogLanguages, EveryTemplateTextFitsItsControl)
{
    apptest::TestApp app; // the program's and the framework's texts, registered as at start
    const PlatformCataloguedDialog* entries = nullptr;
    const int count = PlatformCataloguedDialogs(&entries);
    ASSERT_GT(count, 50);
    const enmLG before = zAppLange::GetLanguage();
    std::vector<std::string> faults;
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        epApplyLanguage(language);
        globalData.UpdateFonts(); // the framework's font follows the language
        for (int i = 0; i < count; ++i)
            ASSERT_NO_FATAL_FAILURE(CheckTemplate(entries[i], language, &faults));
    }
    epApplyLanguage(before);
    globalData.UpdateFonts();
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts are cut off:\n" << all;
}
