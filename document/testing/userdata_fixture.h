#pragma once
// A per-user data folder with "plumera/prodata" in a temporary place, and no system data
// folders, for the tests of what the program keeps there.
#include <sys/stat.h>

#include <string>

#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "testsupport/testsupport.h"

namespace estest
{
class UserDataFolder
{
public:
    explicit UserDataFolder(const char* name)
        : dir(name), user(dir.Native("user")), home("XDG_DATA_HOME", Make(user).c_str()),
          common("XDG_DATA_DIRS", dir.Native("none").c_str())
    {
        epResetDataPathForTest();
    }
    ~UserDataFolder() { epResetDataPathForTest(); }
    Z_NO_COPY(UserDataFolder);

    testsupport::TempDir dir;
    std::string user;

private:
    static const std::string& Make(const std::string& folder)
    {
        mkdir(folder.c_str(), 0755);
        mkdir((folder + "/plumera").c_str(), 0755);
        mkdir((folder + "/plumera/prodata").c_str(), 0755);
        return folder;
    }
    testsupport::ScopedEnv home;
    testsupport::ScopedEnv common;
};
} // namespace estest
