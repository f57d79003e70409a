#pragma once
// The program's helper (and dialog manager) for one test: put in place when made and the old
// ones back when gone.
#include <gdiplus.h>

#include <string>
#include <vector>

#include "base/znocopy.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"

namespace uitest
{
// The program's helper for one test, in place while it lives: the application is called
// "test", there are no fonts or images, and the test gives the strings.
class ScopedHelper : public esHelper
{
public:
    ScopedHelper() : m_oldHelper(esHelper::m_pInstance) { esHelper::m_pInstance = this; }
    ~ScopedHelper() override { esHelper::m_pInstance = m_oldHelper; }
    Z_NO_COPY(ScopedHelper);

    zwstr* OnGetAppName() override { return &m_name; }
    void OnEnumFonts(esFontList*) override {}
    Gdiplus::Image* OnLoadImage(int) override { return nullptr; }

private:
    esHelper* m_oldHelper;
    zwstr m_name{u"test"};
};

// The same with the dialog manager: message boxes are not shown but kept with their text and
// type, each answered IDOK.
class RecordingHost : public ScopedHelper, public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr& text, UINT type) override
    {
        shown.push_back({std::u16string(text.Str() ? text.Str() : u""), type});
        return IDOK;
    }
    int ShowString(WORD number, UINT type) override { return ShowText(zwstr(OnLoadString(number)), type); }

    struct Shown
    {
        std::u16string text;
        UINT type;
    };
    std::vector<Shown> shown;
};

// The dialog manager alone, recording each message (the library's own recorder).
using RecordingMessages = estest::RecordingMessages;
} // namespace uitest
