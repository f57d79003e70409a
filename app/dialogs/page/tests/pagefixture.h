#pragma once
// What the page dialogs' tests share: the paragraph dialog tests' text helper, a fixture that
// drives dialogs through the UI driver, and small readers of controls.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/znocopy.h"
#include "base/zobject.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xglobaldata.h"

namespace pagetest
{
using paratest::ChooseEntry;
using paratest::Text;
using paratest::TextHost;

// Records the library's messages (string number, or 0 for a text, and the box's type) while it
// lives, answering OK.
class MessageRecorder : public esDialogManager
{
public:
    MessageRecorder() : m_old(esDialog::m_pDM) { esDialog::Initialize(this); }
    ~MessageRecorder() override { esDialog::Initialize(m_old); }
    Z_NO_COPY(MessageRecorder);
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
    Z_NO_COPY(ScopedLanguage);

private:
    enmLG m_old;
};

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
