// The tests' string table.
#include "app/dialogs/function/tests/funtestsupport.h"

#include <cstdlib>
#include <fstream>

#include "base/zencoder.h"
#include "base/zstring.h"
#include "document/core/escolorset.h"

namespace funtest
{
// Each usable line is an id, a TAB and the text; a repeated id keeps its last text. If the file
// cannot be opened the map stays empty and every lookup gives null.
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
        // atoi gives 0 for a field that is not a number, so such lines drop out here; an id above
        // 0xFFFF would wrap in the WORD key, 65537 landing on 1.
        if (id <= 0 || id > 0xFFFF) continue;
        // As the program reads its table: "\t" and the other escapes become their characters.
        zwstr text(zEncoder::Utf8ToUnicode(line.substr(tab + 1).c_str()).c_str());
        text.ProcessEscapeCharacter();
        m_texts[(WORD)id] = text.GetString();
    }
}

const WCHAR* TableHelper::OnLoadString(WORD number)
{
    auto it = m_texts.find(number);
    // The pointer is into the map's own string, so it lasts only as long as this helper.
    return it == m_texts.end() ? nullptr : it->second.c_str();
}

DocumentScheme::DocumentScheme()
{
    // Must run before SetColors replaces the scheme, since the destructor restores from these two
    // members.
    m_swap = esColorSet::GetColors(m_saved);
    const DWORD scheme[12] = {0xFF000000, 0xFFFFFFFF, 0xFF1F497D, 0xFFEEECE1, 0xFF4F81BD, 0xFFC0504D,
                              0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF0000FF, 0xFF800080};
    esColorSet::SetColors(scheme, 12, 0);
}

DocumentScheme::~DocumentScheme()
{
    // Nested objects must end in reverse order, or an older scheme is overwritten by a newer one's
    // saved copy.
    esColorSet::SetColors(m_saved, 12, m_swap);
}
} // namespace funtest
