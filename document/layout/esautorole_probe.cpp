// The automatic roles stand below the objects that ask for them: this tells the role list what
// an object is, whether it consents to an automatic role and where its paragraph sits.
#include "document/animation/eacanvastarget.h"
#include "document/animation/esrolelist.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esparabox.h"
#include "document/text/estextitem.h"

namespace
{
// The walk starts at the parent, so a paragraph passed in is never returned itself. The result is
// null when no ancestor is a paragraph.
esPara* EnclosingPara(esObject* obj)
{
    for (esObject* p = obj ? obj->GetParent() : nullptr; p; p = p->GetParent())
        if (p->isKindOf(u"esPara")) return static_cast<esPara*>(p);
    return nullptr;
}

// The kinds are tested in turn and the first match fills the subject. An object that matches none
// keeps the default subject.
void DescribeForAutoRole(esObject* obj, esAutoRoleSubject& out)
{
    // Resetting before the null check clears what an earlier call left in the caller's subject.
    out = esAutoRoleSubject();
    if (!obj) return;
    if (obj->isKindOf(u"esCanvas"))
    {
        out.nKind = esAutoRoleSubject::kCanvas;
        // A canvas that does not implement eaCanvasTarget still reports its kind but does not
        // qualify.
        const auto* canvas = dynamic_cast<const eaCanvasTarget*>(obj);
        out.bQualifies = canvas && canvas->IsAllowDefAnimat();
    }
    else if (obj->isKindOf(u"esDataTable"))
    {
        out.nKind = esAutoRoleSubject::kDataTable;
        out.bQualifies = static_cast<esDataTable*>(obj)->IsAllowDefAnimat();
    }
    else if (obj->isKindOf(u"esCell"))
    {
        out.nKind = esAutoRoleSubject::kCell;
        out.bQualifies = static_cast<esCell*>(obj)->CheckAnimat(0x80000000);
    }
    else if (obj->isKindOf(u"esPara"))
    {
        esPara* para = static_cast<esPara*>(obj);
        esLineHead* head = para->GetLineHead();
        out.nKind = esAutoRoleSubject::kPara;
        out.wWord = para->GetFeature();
        // An animatable line head is enough to qualify a paragraph that shows nothing else.
        out.bQualifies = !para->IsNothingVisible(0, -1) || (head && head->IsAnimatable());
        out.pPara = para;
    }
    else if ((obj->type() == 16 || obj->type() == 48) && obj->isKindOf(u"esTextItem"))
    {
        out.nKind = esAutoRoleSubject::kTextItem;
        out.wWord = obj->type();
        out.bQualifies = !static_cast<esTextItem*>(obj)->IsAllBoxEmpty();
        out.pPara = EnclosingPara(obj);
    }
    // Paragraphs keep no automatic-role exclusion word yet: none is excluded.
}

// Only the direct parent counts, so a paragraph nested deeper inside a box gets 0.
int ParaBoxAllows(esObject* para, DWORD mask)
{
    esObject* box = para ? para->GetParent() : nullptr;
    return box && box->isKindOf(u"esParaBox") && static_cast<esParaBox*>(box)->CheckAnimat(mask) ? 1 : 0;
}

// The constant exists for its initializer: it hands both functions to the role list during static
// initialization, and the comma operator yields the 0.
[[maybe_unused]] const int kAutoRoleProbeInstalled = (esRoleList::SetProbe({&DescribeForAutoRole, &ParaBoxAllows}), 0);
} // namespace
