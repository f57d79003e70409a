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
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"

namespace pagetest
{
using paratest::ChooseEntry;
using paratest::Text;
using paratest::TextHost;

// Records the library's messages while it lives: the string number (0 for a text) with the
// box's type, and the text ("#<number>" for a numbered one); answers each with `answer`.
class MessageRecorder : public esDialogManager
{
public:
    explicit MessageRecorder(int answerWith = IDOK) : answer(answerWith), m_old(esDialog::m_pDM)
    {
        esDialog::Initialize(this);
    }
    ~MessageRecorder() override { esDialog::Initialize(m_old); }
    Z_NO_COPY(MessageRecorder);
    int ShowText(const zwstr& text, UINT type) override { return Record(0, text.GetString(), type); }
    int ShowString(WORD number, UINT type) override
    {
        return Record(number, u"#" + testsupport::U16(std::to_string(number)), type);
    }
    std::vector<std::pair<WORD, UINT>> shown;
    std::vector<std::u16string> texts;
    int answer;

private:
    int Record(WORD number, std::u16string text, UINT type)
    {
        shown.push_back({number, type});
        texts.push_back(std::move(text));
        return answer;
    }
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
