#pragma once
// The master and colour page pane tests' set-up: a pane attached to a document and laid out at
// a fixed width without a window.
#include "base/zsystem.h"

class esBaseDoc;

namespace panetest
{
// Attaches the pane to doc and lays it out `pixels` wide (scaled as zPixel scales); the
// layout's answer (1 when it laid out).
template <class Pane> int AttachAndLayOut(Pane& pane, esBaseDoc* doc, int pixels = 200)
{
    pane.AttachDocument(doc);
    pane.SetLayoutWidthForTest(zPixel(pixels));
    return pane.LayoutItems(doc);
}
} // namespace panetest
