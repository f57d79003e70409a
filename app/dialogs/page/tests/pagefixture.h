#pragma once
// What the page dialogs' tests share (and other dialog tests borrow): the paragraph dialog tests'
// text helper, a recorder of the library's messages, a fixture that drives dialogs through the
// UI driver, the private user folders of the template dialogs, a modeless host of pages,
// and small readers of controls.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxcmn.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/services/epdialogtemplate.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xtab.h"

namespace pagetest
{
using paratest::ChooseEntry;
using paratest::Text;
using paratest::TextHost;

// Records the library's messages while it lives: the string number (0 for a text) with the
// box's type, and the text ("#<number>" for a numbered one); answers each with `answer`.
class MessageRecorder : public estest::ScopedDialogManager
{
public:
    explicit MessageRecorder(int answerWith = IDOK) : answer(answerWith) {}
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


// The paragraph dialogs' fixture in English, recording the library's messages.
class DialogTest : public paratest::DialogTest
{
protected:
    using paratest::DialogTest::DialogTest;

    ScopedLanguage language{enmLG_English};
    MessageRecorder messages;
};
// The user's folders of a template dialog's test (configuration, data with the program's
// folder, shared data) in a private place; the registry, the data path and the profile are read
// again when it starts and when it ends.
class TemplateFolders
{
public:
    explicit TemplateFolders(const char* name)
        : dir(name), configEnv("XDG_CONFIG_HOME", dir.Native("config").c_str()),
          dataEnv("XDG_DATA_HOME", dir.Native("data").c_str()), sharedEnv("XDG_DATA_DIRS", dir.Native("shared").c_str())
    {
        std::filesystem::create_directories(dir.Native("config"));
        std::filesystem::create_directories(dir.Native("data/plumera/prodata"));
        std::filesystem::create_directories(dir.Native("shared"));
        Forget();
    }
    ~TemplateFolders() { Forget(); }
    Z_NO_COPY(TemplateFolders);
    std::string Templates() const { return dir.Native("data/plumera/Templates"); }
    // The texts of the tree's top-level items, in order.
    static std::vector<std::u16string> Names(CTreeCtrl& tree)
    {
        std::vector<std::u16string> names;
        for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i))
            names.push_back((LPCWSTR)tree.GetItemText(i));
        return names;
    }

    testsupport::TempDir dir;

private:
    static void Forget()
    {
        PlatformRegistryReload();
        epResetDataPathForTest();
        xProfile::m_nAge = 0;
    }
    testsupport::ScopedEnv configEnv;
    testsupport::ScopedEnv dataEnv;
    testsupport::ScopedEnv sharedEnv;
};
// A modeless dialog holding one tab control, as the property dialogs hold their pages: made from
// a test's own template (registered under its id), shown, destroyed before its tab control.
class TabHost : public xDialog
{
public:
    template <class Template>
    TabHost(UINT templateId, const Template& dialogTemplate, int tabId) : xDialog(templateId, nullptr)
    {
        epRegisterDialogTemplate(templateId, dialogTemplate);
        Create(templateId);
        tab.SubclassDlgItem(tabId, this);
        ShowWindow(SW_SHOW);
    }
    ~TabHost() override
    {
        if (m_hWnd) DestroyWindow();
    }
    xTab tab;
};
} // namespace pagetest
