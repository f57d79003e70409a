#pragma once
// The OLE object of a .docx run (oxObject): its programmatic identifier, its type and the
// relationship of its embedded part, read from "o:OLEObject" (oxOLEObject) or "w:objectEmbed"
// (oxwObjectEmbed); and the MathType equation an equation object carries in the "Equation
// Native" stream of its embedded compound file.
//
// The embedded part is outside input: it is read within the package's part bound, the stream's
// header is checked, and the sizes it states are trusted only as far as the bytes read.
#include <windows.h>
#include "base/zstring.h"
#include "document/import/docx/esoxmlreader.h"

class mtEquation;
class zXmlElement;
class IStream;

class oxObject : public oxReader
{
public:
    ZOBJECT_IDENTITY_DECL(oxObject);

    explicit oxObject(oxBase* parent) : oxReader(0, parent) {}

    // The attributes of the element; 1.
    virtual int ReadAttributes(const zXmlElement* element, oxContext* context) = 0;
    // The equation of an equation object's embedding ("Equation." or "Equations"), owned by the
    // caller; null for any other object or when nothing reads.
    mtEquation* ReadEquation(oxContext* context);
    // The equation of an "Equation Native" stream: its 28-byte header (version 0x00020000) and
    // the MTEF bytes it announces; null when anything is short or wrong.
    static mtEquation* ReadEquationStream(IStream* stream);
    // The same from the bytes of an embedded part (a compound file); parts of 512 bytes or less
    // are ignored.
    static mtEquation* ReadEquationPart(const unsigned char* bytes, size_t count);

    zwstr progId;
    zwstr type;
    zwstr relId;
};

class oxOLEObject : public oxObject
{
public:
    ZOBJECT_IDENTITY_DECL(oxOLEObject);
    explicit oxOLEObject(oxBase* parent) : oxObject(parent) {}
    // "r:id", "ProgID" and "Type".
    int ReadAttributes(const zXmlElement* element, oxContext* context) override;
};

class oxwObjectEmbed : public oxObject
{
public:
    ZOBJECT_IDENTITY_DECL(oxwObjectEmbed);
    // The type is "Embed" from the start.
    explicit oxwObjectEmbed(oxBase* parent) : oxObject(parent) { type = u"Embed"; }
    // "r:id" and "w:progId".
    int ReadAttributes(const zXmlElement* element, oxContext* context) override;
};
