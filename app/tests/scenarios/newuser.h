#pragma once
// A new user of the program, as the scenarios and the start-up benchmark need one: a profile
// folder with nothing in it, and a per-user data folder holding only what the installation
// gives a new user (a copy of the data folder the build laid out, as scripts/run-plumera
// makes it). The system's shared data folders are kept out, so nothing of the machine's own
// user leaks in. The environment and the program's cached folders are put back when it dies.
// Test support only: nothing here is linked into the program.
#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace scenario
{
class NewUser
{
public:
    // `shipped` is the build's data folder (it holds "prodata").
    explicit NewUser(const std::string& shipped)
        : m_config(dir.Native("config")), m_data(dir.Native("data")),
          m_configEnv("XDG_CONFIG_HOME", m_config.c_str()), m_dataEnv("XDG_DATA_HOME", m_data.c_str()),
          m_dataDirs("XDG_DATA_DIRS", dir.Native("shared").c_str())
    {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directories(m_config, error);
        fs::create_directories(DataFolder(), error);
        fs::copy(shipped, DataFolder(), fs::copy_options::recursive | fs::copy_options::skip_existing, error);
        copied = !error && fs::exists(DataFolder() + "/prodata/Dict1_Cn.sav");
        Forget();
    }
    ~NewUser() { Forget(); }
    Z_NO_COPY(NewUser);

    // The program's folder in the per-user data folder.
    std::string DataFolder() const { return m_data + "/plumera"; }
    // A folder of the user's own documents.
    std::string Documents() const
    {
        std::error_code error;
        std::filesystem::create_directories(dir.Native("documents"), error);
        return dir.Native("documents");
    }

    testsupport::TempDir dir{"plumera-user"};
    // False when the build's data folder could not be copied (not built, or unreadable).
    bool copied = false;

private:
    // The program reads these folders once per process; a new user is a new reading.
    static void Forget()
    {
        PlatformRegistryReload();
        epResetDataPathForTest();
        xProfile::m_nAge = 0;
    }
    std::string m_config;
    std::string m_data;
    testsupport::ScopedEnv m_configEnv;
    testsupport::ScopedEnv m_dataEnv;
    testsupport::ScopedEnv m_dataDirs;
};
} // namespace scenario
