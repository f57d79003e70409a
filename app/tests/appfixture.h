#pragma once
// What a start-up test stands on: private user folders holding the data files a start needs,
// the headless user (answers message boxes, drives the windows), the program's host helper, a
// dialog manager that records the library's messages by number or text, and a recorder of the
// programs the start would launch. One per test, on the test's thread.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/epapp.h"
#include "app/shell/ephelper.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "graphics/render/gdc.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"
#include "platform/testing/uidriver.h"
#include "ui/tests/recordinghost.h"
#include "ui/tests/uifixture.h"
#include "winresource.h"

namespace apptest
{
// The library's messages, recorded by number or text with their type.
using RecordingDialogs = uitest::RecordingMessages;
using Shown = RecordingDialogs::Shown;

// The program's helper, with every string number answering "#<number> %s", so that a message
// formatted from a numbered text shows which one it was; a test gives the texts of the numbers
// whose messages are filled in with other forms.
class NumberedHelper : public epHelper
{
public:
    NumberedHelper() = default;
    NumberedHelper(std::initializer_list<std::pair<const WORD, std::u16string>> texts) : m_texts(texts) {}
    const WCHAR* OnLoadString(WORD number) override
    {
        const auto [at, added] = m_texts.try_emplace(number);
        if (added) at->second = u"#" + testsupport::U16(std::to_string(number)) + u" %s";
        return at->second.c_str();
    }

private:
    std::map<WORD, std::u16string> m_texts;
};

// The programs ShellExecuteExW was asked to start, instead of starting them.
class LaunchRecorder
{
public:
    LaunchRecorder() { m_old = PlatformSetShellExecuteHandler(&Record, this); }
    ~LaunchRecorder() { PlatformSetShellExecuteHandler(m_old, nullptr); }
    Z_NO_COPY(LaunchRecorder);
    std::vector<std::u16string> files;
    std::vector<std::u16string> verbs;
    std::vector<std::u16string> parameters;

private:
    static BOOL Record(const SHELLEXECUTEINFOW* info, void* self)
    {
        auto* r = static_cast<LaunchRecorder*>(self);
        r->files.push_back(info->lpFile);
        r->verbs.push_back(info->lpVerb ? info->lpVerb : u"");
        r->parameters.push_back(info->lpParameters ? info->lpParameters : u"");
        return TRUE;
    }
    PLATFORM_SHELLEXECUTE_PROC m_old = nullptr;
};

// An application as the program's, with the command line the test gives.
class TestApp : public epApp
{
public:
    explicit TestApp(const char16_t* commandLine = u"") : m_line(commandLine) { m_lpCmdLine = m_line.data(); }

private:
    std::u16string m_line;
};

class StartFixture : public ::testing::Test
{
protected:
    StartFixture() : m_language(zAppLange::GetLanguage()), m_uiLanguage(::GetThreadUILanguage())
    {
        WriteDataFile("Dict1_Cn.sav");
        WriteDataFile("LbStl_Cn.sav");
    }
    // A start takes the stored language for the whole process; the next test gets the one it had.
    ~StartFixture() override
    {
        zAppLange::SetLanguage(m_language);
        ::SetThreadUILanguage(m_uiLanguage);
    }
    void WriteDataFile(const std::string& name) { std::ofstream(folders.Prodata() + "/" + name) << "data"; }
    std::string DataFile(const std::string& name) const { return folders.Prodata() + "/" + name; }

    uitest::UserFolders folders;
    ui::Session session;
    NumberedHelper helper;
    RecordingDialogs dialogs;
    LaunchRecorder launches;

private:
    enmLG m_language;
    LANGID m_uiLanguage;
};
} // namespace apptest
