#pragma once
// The calculator bc as the oracle of the exact arithmetic tests. The expressions reach it in a
// file of a temporary folder and it runs without a shell, so that no path or expression can
// change the command; its answers come back one a line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

extern char** environ;

namespace testsupport
{
// bc's answers to the expressions, one per line (long results unbroken); empty when bc did not
// run. HaveTool("bc") tells whether it can.
inline std::vector<std::string> AskBc(const std::vector<std::string>& expressions)
{
    TempDir dir("bc");
    std::string script;
    for (const std::string& e : expressions)
        script += e + "\n";
    dir.Write("in.bc", script);
    // The process's environment, where BC_LINE_LENGTH=0 stops bc breaking long numbers.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "BC_LINE_LENGTH=", 15) != 0) env.push_back(*e);
    env.push_back("BC_LINE_LENGTH=0");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = "bc", quiet = "-q", path = dir.Native("in.bc");
    char* argv[] = {name.data(), quiet.data(), path.data(), nullptr};

    std::vector<std::string> lines;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return lines;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "bc", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (started == 0)
    {
        std::string line;
        char buffer[4096];
        for (;;)
        {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t i = 0; i < n; i++)
            {
                if (buffer[i] != '\n')
                {
                    line.push_back(buffer[i]);
                    continue;
                }
                lines.push_back(line);
                line.clear();
            }
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
    close(out[0]);
    return lines;
}
} // namespace testsupport
