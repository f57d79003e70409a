#pragma once
// What the page dialogs' tests share: a helper that answers the texts a test gives it, a
// fixture that drives dialogs through the UI driver, and small readers of controls.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/zobject.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xglobaldata.h"

namespace pagetest
{
// Installs itself as the helper for its lifetime, and gives the previous one back after.
class TextHost : public esHelper
{
public:
    explicit TextHost(std::initializer_list<std::pair<WORD, const WCHAR*>> texts)
        : m_texts(texts), m_old(esHelper::m_pInstance)
    {
        esHelper::m_pInstance = this;
    }
    ~TextHost() override { esHelper::m_pInstance = m_old; }
    TextHost(const TextHost&) = delete;
    TextHost& operator=(const TextHost&) = delete;

    zwstr* OnGetAppName() override { return &m_name; }
    const WCHAR* OnLoadString(WORD number) override
    {
        for (const auto& [id, text] : m_texts)
            if (id == number) return text;
        return nullptr;
    }
    void OnEnumFonts(esFontList*) override {}
    Gdiplus::Image* OnLoadImage(int) override { return nullptr; }

private:
    std::vector<std::pair<WORD, const WCHAR*>> m_texts;
    esHelper* m_old;
    zwstr m_name{u"test"};
};

// Records the library's messages (string number, or 0 for a text, and the box's type) while it
// lives, answering OK.
class MessageRecorder : public esDialogManager
{
public:
    MessageRecorder() : m_old(esDialog::m_pDM) { esDialog::Initialize(this); }
    ~MessageRecorder() override { esDialog::Initialize(m_old); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    int ShowText(const zwstr&, UINT type) override
    {
        shown.push_back({0, type});
        return IDOK;
    }
    int ShowString(WORD number, UINT type) override
    {
        shown.push_back({number, type});
        return IDOK;
    }
    std::vector<std::pair<WORD, UINT>> shown;

private:
    esDialogManager* m_old;
};

// Puts the interface language back when it ends.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(enmLG language) : m_old(zAppLange::GetLanguage()) { zAppLange::SetLanguage(language); }
    ~ScopedLanguage() { zAppLange::SetLanguage(m_old); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    enmLG m_old;
};

inline std::u16string Text(HWND hwnd)
{
    WCHAR buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

inline std::u16string ComboText(HWND combo, int index)
{
    WCHAR buffer[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)buffer);
    return buffer;
}

inline int ComboSel(HWND combo)
{
    return (int)SendMessageW(combo, CB_GETCURSEL, 0, 0);
}

// Chooses a list entry as the list tells its owner when the user picks one.
inline void ChooseEntry(ui::Session& session, HWND combo, int index)
{
    SendMessageW(combo, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
    session.PumpUntilIdle();
}

class DialogTest : public ::testing::Test
{
protected:
    explicit DialogTest(std::initializer_list<std::pair<WORD, const WCHAR*>> texts) : host(texts) {}
    void SetUp() override { globalData.UpdateFonts(); }
    void TearDown() override { CWnd::DeleteTempMap(); }

    TextHost host;
    ScopedLanguage language{enmLG_English};
    MessageRecorder messages;
    ui::Session session;
};
} // namespace pagetest
