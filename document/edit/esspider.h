#pragma once
// The search engine (esSpider): one find or replace run. This share holds the check of a search
// text that the find dialog and the search terms make before a finder is built from it; the run
// itself (its finder, queue and passes) comes with the engine's own unit.
#include <windows.h>
#include "base/zstring.h"

class esSpider
{
public:
    esSpider() = delete;

    // Rewrites text into the form the finders search and returns 1 when that form compiles as a
    // regular expression; else returns 0 and leaves text as it was. Characters are folded by the
    // options (esFinder::CombChar); with the expression option escaped characters stay unfolded
    // and the escapes \r, \p and \f become the marks of a paragraph's end (\n\r), a paragraph's
    // start (\r\n) and another line's start (\f\n). The check compiles whatever the options say.
    static int CheckSearchText(zwstr& text, DWORD options);
};
