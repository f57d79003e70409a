/*
 * Records a marker run's position, a later call replacing the earlier one.
 */
#include "document/import/txhint.h"

void txHint::SetPos(int pos)
{
    m_nPos = pos;
}
