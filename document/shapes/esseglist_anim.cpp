// Films of some older files carry segment lists that nothing uses any more. The animation model
// stands below the shapes, so the shapes lend it their reader: such files still load, and the
// lists are dropped as soon as they are read.
#include "base/zarchive.h"
#include "document/animation/anshow.h"
#include "document/shapes/esseglist.h"

namespace
{
void SkipSegList(zArchive& ar, esStyleSheet* sheet)
{
    esSegList list;
    list.Serialize(ar, sheet, 0);
}

[[maybe_unused]] const int kInstalled = (anShow::SetSegListSkipper(&SkipSegList), 0);
} // namespace
