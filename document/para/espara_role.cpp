// Roles stand below the paragraphs: the paragraphs tell them their feature word, which names the
// kind of automatic role a paragraph's role could serve.
#include "document/animation/esrole.h"
#include "document/para/espara.h"

namespace
{
WORD ParaRoleFeature(esObject* obj)
{
    return obj && obj->isKindOf(u"esPara") ? static_cast<esPara*>(obj)->GetFeature() : (WORD)0xFFFF;
}

[[maybe_unused]] const int kRoleFeatureInstalled = (esRole::SetFeatureProbe(&ParaRoleFeature), 0);
} // namespace
