#pragma once
// Compound files (the OLE structured storage format) for tests, written by libgsf's own tool
// ("gsf createole", of libgsf-bin) from streams the test gives: one stream per name, at the
// root. An empty answer when the tool is missing or fails.
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{
inline std::string MakeCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams)
{
    TempDir dir("compound");
    std::string command = "cd '" + dir.path() + "' && gsf createole out.cfb";
    for (const auto& s : streams)
    {
        dir.Write(s.first, s.second);
        command += " '" + s.first + "'";
    }
    command += " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::string();
    return dir.Read("out.cfb");
}
} // namespace testsupport
