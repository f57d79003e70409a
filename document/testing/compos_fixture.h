#pragma once
// A paragraph composition word from its kind fields, for the tests of templates and models.
#include "document/style/escompos.h"

namespace compostest
{
inline ESCOMPOS Compos(int genre, int nature, int level, int position = 0)
{
    ESCOMPOS c;
    c.set_genre(genre);
    c.set_nature(nature);
    c.set_level(level);
    c.set_position(position);
    return c;
}
} // namespace compostest
