// The tests' string table.
#include "app/dialogs/function/tests/funtestsupport.h"

#include <cstdlib>
#include <fstream>

#include "base/zencoder.h"

namespace funtest
{
TableHelper::TableHelper()
{
    std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/strings_en.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const int id = std::atoi(line.substr(0, tab).c_str());
        if (id <= 0 || id > 0xFFFF) continue;
        m_texts[(WORD)id] = zEncoder::Utf8ToUnicode(line.substr(tab + 1).c_str());
    }
}

const WCHAR* TableHelper::OnLoadString(WORD number)
{
    auto it = m_texts.find(number);
    return it == m_texts.end() ? nullptr : it->second.c_str();
}
} // namespace funtest
