#pragma once
// The program's helper and dialog manager for one test: put in place when made and the old ones
// back when gone. The application is called "test", there are no fonts or images, and message
// boxes are not shown but kept with their text and type (each answered IDOK); the test's own
// host gives the strings.
#include <gdiplus.h>

#include <string>
#include <vector>

#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"

namespace uitest
{
class RecordingHost : public esHelper, public esDialogManager
{
public:
    RecordingHost() : m_oldHelper(esHelper::m_pInstance), m_oldManager(esDialog::m_pDM)
    {
        esHelper::m_pInstance = this;
        esDialog::Initialize(this);
    }
    ~RecordingHost() override
    {
        esHelper::m_pInstance = m_oldHelper;
        esDialog::Initialize(m_oldManager);
    }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    zwstr* OnGetAppName() override { return &m_name; }
    void OnEnumFonts(esFontList*) override {}
    Gdiplus::Image* OnLoadImage(int) override { return nullptr; }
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

private:
    esHelper* m_oldHelper;
    esDialogManager* m_oldManager;
    zwstr m_name{u"test"};
};
} // namespace uitest
