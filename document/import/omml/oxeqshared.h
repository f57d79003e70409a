#pragma once
// What the Office Math reader's files share: element names, child enumeration, property values
// and appending templates.
#include "base/zxml.h"
#include <windows.h>
#include <string_view>

class esText;
class esTextItem;
class esTmplBrace;
class oxContext;

namespace oxeq
{
inline std::u16string_view Name(const zXmlElement* e)
{
    const WCHAR* n = e ? e->GetName() : nullptr;
    return n ? std::u16string_view(n) : std::u16string_view();
}

// The node's own element enumeration, for a node that may be null: fn answers 0 to stop; the
// answer is 0 then, else 1.
template <class Fn>
int EachElement(const zXmlNode* node, Fn fn)
{
    return node ? node->EnumElements(fn) : 1;
}

// A construct's argument, its m:e child (the last one); each child of its properties element,
// the child named props, goes to prop. Null without an argument.
template <class Prop>
const zXmlElement* ArgumentAndProps(const zXmlElement* e, std::u16string_view props, Prop prop)
{
    const zXmlElement* argument = nullptr;
    EachElement(e, [&](const zXmlElement* c) {
        const std::u16string_view name = Name(c);
        if (name == u"m:e")
            argument = c;
        else if (name == props)
            EachElement(c, [&](const zXmlElement* p) {
                prop(p);
                return 1;
            });
        return 1;
    });
    return argument;
}

// A construct's argument alone (the argument's own name never reaches the property walk).
inline const zXmlElement* ArgumentOf(const zXmlElement* e)
{
    return ArgumentAndProps(e, u"m:e", [](const zXmlElement*) {});
}

// The m:val attribute's text; null without the attribute.
inline const WCHAR* Val(const zXmlElement* e)
{
    const zXmlAttribute* a = e ? e->FindAttribute(u"m:val") : nullptr;
    return a ? a->toString() : nullptr;
}

inline std::u16string_view ValView(const zXmlElement* e)
{
    const WCHAR* v = Val(e);
    return v ? std::u16string_view(v) : std::u16string_view();
}

// A boolean property: on only for an m:val of "on" or "1".
inline bool IsOn(const zXmlElement* e)
{
    const std::u16string_view v = ValView(e);
    return v == u"on" || v == u"1";
}

// The first character of m:val; 0 without one.
inline WCHAR FirstChar(const zXmlElement* e)
{
    const WCHAR* v = Val(e);
    return v ? v[0] : 0;
}

// The template built from the word and appended to the line; null (the template destroyed) when
// the line refuses it.
esTextItem* AppendTemplate(esText* line, esTextItem* item, DWORD word, oxContext* context);
// A group (a bracket template without delimiters) of the word appended to the line.
esTmplBrace* AppendGroup(esText* line, oxContext* context, DWORD word = 0);
} // namespace oxeq
