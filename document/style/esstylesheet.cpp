// The style sheet's clone mode.
#include "document/style/esstylesheet.h"

int esStyleSheet::SetAsCloneMode(int mode)
{
    int was = m_nCloneMode;
    m_nCloneMode = mode ? 1 : 0;
    return was;
}
