#pragma once
// The user's folders of one test: a private configuration folder (the registry and the
// profile) and a data folder holding "plumera/Prodata", so that nothing of the real user's is
// read or written. The profile's one-time migration may run again in each fixture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

namespace uitest
{
class UserFolders
{
public:
    UserFolders()
        : config(dir.Native("config")), data(dir.Native("data")), configEnv("XDG_CONFIG_HOME", config.c_str()),
          dataEnv("XDG_DATA_HOME", MakeData(data).c_str()), dataDirs("XDG_DATA_DIRS", dir.path().c_str())
    {
        PlatformRegistryReload();
        epResetDataPathForTest();
        xProfile::m_nAge = 0;
    }
    ~UserFolders()
    {
        PlatformRegistryReload();
        epResetDataPathForTest();
        xProfile::m_nAge = 0;
    }
    Z_NO_COPY(UserFolders);

    std::string ProfileFile() const { return config + "/plumera/profile.ini"; }
    std::string Prodata() const { return data + "/plumera/Prodata"; }
    std::string EState() const { return data + "/plumera/EState"; }

    testsupport::TempDir dir{"widgora"};
    std::string config;
    std::string data;

private:
    static const std::string& MakeData(const std::string& folder)
    {
        mkdir(folder.c_str(), 0700);
        mkdir((folder + "/plumera").c_str(), 0700);
        mkdir((folder + "/plumera/Prodata").c_str(), 0700);
        return folder;
    }
    testsupport::ScopedEnv configEnv;
    testsupport::ScopedEnv dataEnv;
    testsupport::ScopedEnv dataDirs;
};

// The command ids of the WM_COMMAND messages the spy saw, in order.
inline std::vector<WPARAM> SpiedCommands(const ui::Spy& spy)
{
    std::vector<WPARAM> ids;
    for (const ui::Spied& s : spy.Filtered({WM_COMMAND})) ids.push_back(s.wParam);
    return ids;
}

// The whole file as bytes ("" when missing).
std::string ReadFile(const std::string& path);

// The dialog as it is shown, kept under the name for the gallery.
inline void SavePicture(ui::Session& session, HWND dialog, const char* name)
{
    ui::Image image = session.Snapshot(dialog);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture(name)));
}
} // namespace uitest
