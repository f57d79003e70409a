#pragma once
// The user's data folder in a temporary folder, for the tests of what lands there: XDG_DATA_HOME
// is its "user" folder, which holds "plumera/<program>" (the program's folder, spelled as the
// test asks), and with listDirs XDG_DATA_DIRS the temporary folder itself. The data path is
// looked up again when the folder is made and when it goes.
#include <sys/stat.h>
#include <optional>
#include <string>
#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "testsupport/testsupport.h"

namespace datatest
{
class TempDataFolder
{
public:
    TempDataFolder(const char* name, const char* program, bool listDirs = true)
        : dir(name), user(MakeUser(dir.Native("user"), program)), home("XDG_DATA_HOME", user.c_str())
    {
        if (listDirs) list.emplace("XDG_DATA_DIRS", dir.path().c_str());
        epResetDataPathForTest();
    }
    ~TempDataFolder() { epResetDataPathForTest(); }
    Z_NO_COPY(TempDataFolder);

    testsupport::TempDir dir;
    std::string user;

private:
    static std::string MakeUser(const std::string& user, const char* program)
    {
        mkdir(user.c_str(), 0755);
        mkdir((user + "/plumera").c_str(), 0755);
        mkdir((user + "/plumera/" + program).c_str(), 0755);
        return user;
    }
    testsupport::ScopedEnv home;
    std::optional<testsupport::ScopedEnv> list;
};
} // namespace datatest
