#pragma once
// Private messages the document view takes besides the agent's EPM_FLUSHCHARS: an item from the
// resource pane, a notice from the application or a pane, a symbol character from the frame.
#define EPM_INSERTITEM 0x129B
#define EPM_VIEWNOTIFY 0x129C
#define EPM_INSERTSYMBOL 0x1382
