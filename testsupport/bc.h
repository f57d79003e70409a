#pragma once
// The calculator bc as the oracle of the exact arithmetic tests. The expressions reach it in a
// file of a temporary folder and it runs without a shell, so that no path or expression can
// change the command; its answers come back one a line.
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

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
    // BC_LINE_LENGTH=0 stops bc breaking long numbers.
    const std::string out = SpawnOutput({"bc", "-q", dir.Native("in.bc")}, "BC_LINE_LENGTH=0");
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(out.substr(start, end - start));
    return lines;
}
} // namespace testsupport
