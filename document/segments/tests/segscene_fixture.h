#pragma once
// Loading a segment into the show's scene for the segment tests.
#include "document/brushes/espeninfo.h"
#include "document/core/esobject.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseg.h"

// seg loaded into a fresh page's subject with a pen of no colour; what look(subject) finds there.
template <class Look> auto LoadedWithNoPen(esSeg& seg, Look look)
{
    elfPage page(nullptr);
    elfSubject subject;
    esPenInfo none;
    none.m_crColor = 0;
    tag_DRAWPARAM dp{0, &none, nullptr, 0, 0, nullptr, 0};
    seg.Load(&page, &subject, &dp);
    return look(subject);
}
