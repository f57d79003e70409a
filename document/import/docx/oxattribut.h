#pragma once
// The items of a VML "style" attribute (width:120pt;height:36.5pt;rotation:90;z-index:3), with
// their lengths and angles in the library's units. The text comes from outside files: it is
// read as written (spaces are kept, so " width" is not "width"), and a text longer than
// oxAttributs::MaxText gives no items at all.
#include "base/zlist.h"
#include "base/zstring.h"
#include <functional>

class zXmlAttribute;

// One name:value item.
class oxAttribut : public zItem<oxAttribut>
{
public:
    enum
    {
        KindNone = 0,    // no colon, or nothing before it
        KindInteger = 1, // digits with an optional minus sign, then the unit
        KindDecimal = 2, // the same with one decimal point and digits on both sides of it
        KindText = 3,    // anything else after the colon
    };

    // length characters of text; a negative length reads up to the terminating zero.
    oxAttribut(const WCHAR* chars, int length);

    BOOL NameIs(const WCHAR* text) const { return name == text; }
    // Document units (1/400 mm) by unit: "pt" x141, "in" x10160, "cm" x4000, "mm" x400, "px" x100,
    // "pi" and "pc" x1692, any other unit x1; decimals truncate. 0 for a value that is no number;
    // clamped to +-2^30.
    int ToLength() const;
    // Hundredths of a degree of an integer value; with the unit "fd" the value is in 1/65536
    // degree. Decimal and other values give 0.
    int ToAngle() const;
    // The integer value (clamped to +-2^30), or def for any other kind.
    int ToInt(int def) const;

    int kind = KindNone;
    zwstr text;  // the whole item, unchanged
    zwstr name;  // before the first colon
    zwstr value; // the number with its sign, or for KindText everything after the colon
    zwstr unit;  // what follows the number, possibly empty
};

// The items of a style text in their order; owns them.
class oxAttributs : public zList<oxAttribut>
{
public:
    // Longer texts (64 KiB of UTF-16) give an empty list: no style of a real shape comes near.
    static constexpr int MaxText = 32768;

    // Cuts the text at every semicolon; empty pieces give no item.
    explicit oxAttributs(const WCHAR* text);
};

// Calls handler with each item of the attribute's style text, in order.
void oxForEachStyleItem(const zXmlAttribute* attribute,
                        const std::function<void(const oxAttribut*)>& handler);
