// The drag kind the resource panel is told.
#include "app/agents/epresourcedrag.h"

namespace
{
int g_resourceDragKind = 0;
} // namespace

void epSetResourceDragKind(int kind)
{
    g_resourceDragKind = kind;
}

int epGetResourceDragKind()
{
    return g_resourceDragKind;
}
