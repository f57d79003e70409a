#pragma once
// The program's helper (and dialog manager) for one test: put in place when made and the old
// ones back when gone.
#include <gdiplus.h>

#include <string>
#include <utility>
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

// The dialog manager alone, keeping the number and type of each message asked for by number;
// every message is answered IDOK.
class RecordingMessages : public estest::ScopedDialogManager
{
public:
    int ShowText(const zwstr&, UINT) override { return IDOK; }
    int ShowString(WORD number, UINT type) override
    {
        shown.push_back({number, type});
        return IDOK;
    }
    // The numbers of the messages, in the order asked.
    std::vector<WORD> Numbers() const
    {
        std::vector<WORD> numbers;
        for (const auto& [number, type] : shown)
            numbers.push_back(number);
        return numbers;
    }

    std::vector<std::pair<WORD, UINT>> shown;
};
} // namespace uitest
