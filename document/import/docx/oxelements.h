#pragma once
// The child-element walk the body and table readers share, inline so that each reader's step
// is called directly.
#include "base/zxml.h"

// Each child element of node in order to fn, which answers 0 to stop; 1 when every child element
// was visited, else 0.
template <class Fn>
int oxEachChildElement(const zXmlNode* node, Fn fn)
{
    for (const zXmlNode* n = node->FirstChild(); n; n = n->NextSibling())
        if (n->isOf(zXmlElement::ID()) && !fn(static_cast<const zXmlElement*>(n))) return 0;
    return 1;
}
