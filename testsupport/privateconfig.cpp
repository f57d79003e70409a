// Every test program keeps its settings in a folder of its own, made when it starts and removed
// when it ends: a test must neither read what the user or an earlier run left in the user's
// settings nor write over them. A test that wants other settings sets its own folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
struct PrivateConfig
{
    std::string dir;
    pid_t owner = 0;

    PrivateConfig()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "varnica-test-XXXXXX").string();
        if (error || !mkdtemp(pattern.data())) return;
        dir = pattern;
        owner = getpid();
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~PrivateConfig()
    {
        // A forked child leaves the folder to the process that made it.
        if (dir.empty() || getpid() != owner) return;
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
    PrivateConfig(const PrivateConfig&) = delete;
    PrivateConfig& operator=(const PrivateConfig&) = delete;
};

PrivateConfig s_privateConfig;
} // namespace
