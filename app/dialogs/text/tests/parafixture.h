#pragma once
// What the paragraph dialog's tests share: a helper that answers the texts a test gives it, a
// fixture that opens dialogs through the UI driver with the control fonts made, and the user's
// steps the dialog tests take alike (a list entry chosen, a dialog run modally).
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/znocopy.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/exam/esdialog.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/tests/recordinghost.h"

namespace paratest
{
// Installs itself as the helper for its lifetime, and gives the previous one back after.
class TextHost : public uitest::ScopedHelper
{
public:
    explicit TextHost(std::initializer_list<std::pair<WORD, const WCHAR*>> texts) : m_texts(texts) {}

    const WCHAR* OnLoadString(WORD number) override
    {
        for (const auto& [id, text] : m_texts)
            if (id == number)
                return text;
        return nullptr;
    }

private:
    std::vector<std::pair<WORD, const WCHAR*>> m_texts;
};

// A font list built as the program builds it, with two named faces besides the program's own; the
// previous list and helper come back after. The texts are the previous helper's.
class NamedFaces : public esHelper
{
public:
    NamedFaces() : old(esHelper::m_pInstance), saved(esSetting::m_pFontList)
    {
        esHelper::m_pInstance = this;
        ready = list.Initialize() != 0;
        if (ready) esSetting::m_pFontList = &list;
    }
    ~NamedFaces() override
    {
        esSetting::m_pFontList = saved;
        esHelper::m_pInstance = old;
    }
    zwstr* OnGetAppName() override { return old->OnGetAppName(); }
    const WCHAR* OnLoadString(WORD number) override { return old->OnLoadString(number); }
    Gdiplus::Image* OnLoadImage(int id) override { return old->OnLoadImage(id); }
    void OnEnumFonts(esFontList* fonts) override
    {
        for (const WCHAR* name : {u"Alpha Face", u"Beta Face"}) fonts->AddFont(name, u"", DEFAULT_CHARSET, 0, TRUETYPE_FONTTYPE);
    }
    WORD Id(const WCHAR* name) { return list.GetFontID(name, nullptr); }
    // The index of a plain font of the face in the sheet.
    static WORD Font(esStyleSheet& sheet, WORD face)
    {
        sheet.CheckMakeFont0();
        esFont* font = sheet.GetStyleObj(0)->Clone();
        font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = face;
        font->m_dwFlags &= ~(DWORD)3;
        return (WORD)sheet.GetIndex(font);
    }
    esHelper* old;
    esFontList* saved;
    esFontList list;
    bool ready = false;
};

// The colours a page of a document sets (dark text on a light window background) for the
// object's lifetime; the previous colours come back after.
class DocumentColours
{
public:
    DocumentColours()
    {
        m_swap = esColorSet::GetColors(m_kept);
        DWORD scheme[12] = {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF000000, 0xFF4080C0, 0xFFC04040,
                            0xFF40A040, 0xFFC0C040, 0xFF8040C0, 0xFF40C0C0, 0xFF0000FF, 0xFF800080};
        esColorSet::SetColors(scheme, 12, 0);
    }
    ~DocumentColours() { esColorSet::SetColors(m_kept, 12, m_swap); }
    Z_NO_COPY(DocumentColours);

private:
    DWORD m_kept[12] = {};
    int m_swap = 0;
};

inline std::u16string Text(HWND hwnd)
{
    WCHAR buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

// Selects a list entry and tells the list's owner as the list does when the user picks one.
inline void TellChoice(HWND combo, int index)
{
    SendMessageW(combo, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
}

// The same, with what the owner posted on the choice handled.
inline void ChooseEntry(ui::Session& session, HWND combo, int index)
{
    TellChoice(combo, index);
    session.PumpUntilIdle();
}

// Opens the dialog modally, runs fn inside it (when there is one) and then clicks the button (0:
// fn ends the dialog itself); the dialog's answer, every modal it opened done.
template <class Dialog>
INT_PTR RunModal(ui::Session& session, Dialog& dialog, int templateId, const std::function<void(HWND)>& fn,
                 int button)
{
    session.OnModal(templateId,
                    [&](HWND hwnd)
                    {
                        if (fn) fn(hwnd);
                        if (button) session.Click(button);
                    });
    const INT_PTR result = dialog.DoModal();
    session.ExpectModalsDone();
    return result;
}

// The same with fn handed the dialog object too.
template <class Dialog>
INT_PTR RunModal(ui::Session& session, Dialog& dialog, int templateId,
                 const std::function<void(HWND, Dialog&)>& fn, int button)
{
    return RunModal(session, dialog, templateId,
                    fn ? std::function<void(HWND)>([&](HWND hwnd) { fn(hwnd, dialog); }) : nullptr, button);
}

class DialogTest : public ::testing::Test
{
protected:
    explicit DialogTest(std::initializer_list<std::pair<WORD, const WCHAR*>> texts) : host(texts) {}
    void SetUp() override { globalData.UpdateFonts(); }
    void TearDown() override { CWnd::DeleteTempMap(); }

    TextHost host;
    ui::Session session;
};

// A dialog test whose font list holds the named faces, numbered from 1 as the list numbers
// installed ones; the program's list comes back after.
class FaceListTest : public DialogTest
{
protected:
    FaceListTest(std::initializer_list<std::pair<WORD, const WCHAR*>> texts,
                 std::initializer_list<const WCHAR*> faces)
        : DialogTest(texts), m_saved(esSetting::m_pFontList)
    {
        WORD id = 1;
        for (const WCHAR* name : faces)
            if (esFontItem* item = m_list.AddFont(name, u"", DEFAULT_CHARSET, 0, TRUETYPE_FONTTYPE))
                item->SetFontID(id++);
        esSetting::m_pFontList = &m_list;
    }
    ~FaceListTest() override { esSetting::m_pFontList = m_saved; }

    // The dialog shown without a modal loop.
    template <class Dialog>
    void ShowModeless(Dialog& d, UINT templateId)
    {
        ASSERT_TRUE(d.Create(templateId));
        d.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
    }
    // An entry of one of the dialog's lists chosen as the user chooses one.
    void ChooseIn(CWnd& d, CComboBox& list, int index)
    {
        ASSERT_EQ(::GetParent(list.m_hWnd), d.m_hWnd) << "the list tells the dialog it stands in";
        ChooseEntry(session, list.m_hWnd, index);
    }

    esFontList m_list;
    esFontList* m_saved;
};

// Records the texts of the messages shown, answering OK.
class MessageRecorder : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT) override
    {
        shown.emplace_back(text.Str() ? text.Str() : u"");
        return IDOK;
    }
    int ShowString(WORD number, UINT type) override { return ShowText(eString(number), type); }

    std::vector<std::u16string> shown;
};

// The library's messages as the program shows them: a message box the session answers.
class BoxMessages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT type) override { return ::MessageBoxW(nullptr, text, u"test", type); }
    int ShowString(WORD number, UINT type) override { return ShowText(eString(number), type); }
};

// The dialog repainted whole and shot; a picture taken is kept under the name for the gallery
// (none: only shot).
inline ui::Image KeptShot(ui::Session& session, HWND dialog, const char* picture)
{
    InvalidateRect(dialog, nullptr, TRUE);
    session.PumpUntilIdle();
    ui::Image shot = session.SurfaceSnapshot(dialog);
    if (shot.valid() && picture)
    {
        EXPECT_TRUE(shot.SavePng(testsupport::DialogPicture(picture)));
    }
    return shot;
}
} // namespace paratest
