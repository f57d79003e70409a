#pragma once
// The English string table of the program as the host's strings, read from its source file, so
// that the dialogs show their real texts in these tests; and the window that holds an edit and
// its function button.
#include <map>
#include <string>

#include "app/shell/ephelper.h"

namespace funtest
{
class TableHelper : public epHelper
{
public:
    TableHelper();
    const WCHAR* OnLoadString(WORD number) override;

private:
    std::map<WORD, std::u16string> m_texts;
};
} // namespace funtest
