// Support of the framework tests (no tests of its own).
#include "ui/tests/uifixture.h"
#include <fstream>
#include <sstream>

namespace uitest
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
} // namespace uitest
