#pragma once
// The mark-up an object writes: its node, made through a buffer on a fresh line of the sheet.
#include "document/import/ndnode.h"

namespace emltest
{
// The node the object's mark-up makes (none when it writes none); the buffer has flushed when
// this returns.
template <class T> ndNode* EmlNode(T& object, ndSheet& sheet)
{
    ndLine* line = sheet.new_line(0);
    ndBuff buff(&sheet, line);
    return object.MakeEml(&buff, 0);
}
} // namespace emltest
