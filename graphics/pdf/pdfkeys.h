#pragma once
// The dictionary keys of the PDF writer, grouped by the kind of dictionary they belong to. Each
// holds the key with its leading slash, so it goes unchanged to the dictionary operations and to
// the key writer. All are built during static initialisation of the library, before any PDF
// object exists, in the order of this file, and nothing changes them afterwards.
#include "base/zstring.h"

namespace eg_pdf
{
class pdfKeysBase
{
public:
    virtual ~pdfKeysBase() = default;
};

// Font descriptors.
class pdfFontDescriptorKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr FontName;
    static const zwstr FontFamily;
    static const zwstr FontStretch;
    static const zwstr FontWeight;
    static const zwstr Flags;
    static const zwstr FontBBox;
    static const zwstr ItalicAngle;
    static const zwstr Ascent;
    static const zwstr Descent;
    static const zwstr CapHeight;
    static const zwstr XHeight;
    static const zwstr StemV;
    static const zwstr StemH;
    static const zwstr AvgWidth;
    static const zwstr MaxWidth;
    static const zwstr MissingWidth;
    static const zwstr FontFile;
    static const zwstr FontFile2;
    static const zwstr FontFile3;
    static const zwstr CharSet;
};

// Simple fonts; the base of the composite font sets.
class pdfFontKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr Subtype;
    static const zwstr BaseFont;
    static const zwstr FontDescriptor;
    static const zwstr Name;
    static const zwstr FirstChar;
    static const zwstr LastChar;
    static const zwstr Widths;
    static const zwstr Encoding;
    static const zwstr ToUnicode;
};

// Descendant CID fonts.
class pdfCIDFontKeys : public pdfFontKeys
{
public:
    static const zwstr CIDSystemInfo;
    static const zwstr DW;
    static const zwstr W;
    static const zwstr DW2;
    static const zwstr W2;
    static const zwstr CIDToGIDMap;
};

// Composite (Type 0) fonts.
class pdfType0FontKeys : public pdfFontKeys
{
public:
    static const zwstr Encoding;
    static const zwstr DescendantFonts;
    static const zwstr ToUnicode;
};

// Image XObjects.
class pdfImageKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr Subtype;
    static const zwstr Width;
    static const zwstr Height;
    static const zwstr ColorSpace;
    static const zwstr BitsPerComponent;
    static const zwstr Intent;
    static const zwstr ImageMask;
    static const zwstr Mask;
    static const zwstr Decode;
    static const zwstr Interpolate;
    static const zwstr Alternates;
    static const zwstr SMask;
    static const zwstr SMaskInData;
    static const zwstr Name;
    static const zwstr ID;
    static const zwstr OPI;
    static const zwstr Metadata;
    static const zwstr OC;
};

// Tiling patterns.
class pdfPatternKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr PatternType;
    static const zwstr Matrix;
    static const zwstr Shading;
    static const zwstr ExtGState;
};

// Every stream dictionary.
class pdfStreamKeys : public pdfKeysBase
{
public:
    static const zwstr Length;
    static const zwstr Filter;
    static const zwstr DecodeParms;
    static const zwstr F;
    static const zwstr FFilter;
    static const zwstr FDecodeParms;
    static const zwstr DL;
};

// The trailer; /Encrypt and /XRefStm are only removed before writing.
class pdfTrailerKeys : public pdfKeysBase
{
public:
    static const zwstr Size;
    static const zwstr Prev;
    static const zwstr Root;
    static const zwstr Encrypt;
    static const zwstr Info;
    static const zwstr ID;
    static const zwstr XRefStm;
};

// Graphics state parameter dictionaries.
class pdfGraphicsStateKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr LW;
    static const zwstr LC;
    static const zwstr LJ;
    static const zwstr ML;
    static const zwstr D;
    static const zwstr RI;
    static const zwstr OP;
    static const zwstr op;
    static const zwstr OPM;
    static const zwstr Font;
    static const zwstr BG;
    static const zwstr BG2;
    static const zwstr UCR;
    static const zwstr UCR2;
    static const zwstr SA;
    static const zwstr BM;
    static const zwstr SMask;
    static const zwstr CA;
    static const zwstr ca;
    static const zwstr AIS;
    static const zwstr TK;
};

// Page attributes a page inherits from the page tree.
class pdfInheritablePageKeys : public pdfKeysBase
{
public:
    static const zwstr Resources;
    static const zwstr MediaBox;
    static const zwstr CropBox;
    static const zwstr Rotate;
};

// Page objects.
class pdfPageKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr Parent;
    static const zwstr LastModified;
    static const zwstr BleedBox;
    static const zwstr TrimBox;
    static const zwstr ArtBox;
    static const zwstr BoxColorInfo;
    static const zwstr Contents;
    static const zwstr Group;
    static const zwstr Thumb;
    static const zwstr B;
    static const zwstr Dur;
    static const zwstr Trans;
    static const zwstr Annots;
    static const zwstr AA;
    static const zwstr Metadata;
    static const zwstr PieceInfo;
    static const zwstr ID;
    static const zwstr PZ;
    static const zwstr SeparationInfo;
    static const zwstr Tabs;
    static const zwstr TemplateInstantiated;
    static const zwstr PresSteps;
    static const zwstr UserUnit;
    static const zwstr VP;
};

// Page tree nodes (the node writes its /Kids array itself).
class pdfPageTreeKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr Parent;
    static const zwstr Kids;
    static const zwstr Count;
};

// The document catalog.
class pdfCatalogKeys : public pdfKeysBase
{
public:
    static const zwstr Type;
    static const zwstr Version;
    static const zwstr Pages;
    static const zwstr PageLabels;
    static const zwstr Names;
    static const zwstr Dests;
    static const zwstr ViewerPreferences;
    static const zwstr PageLayout;
    static const zwstr PageMode;
    static const zwstr Outlines;
    static const zwstr Threads;
    static const zwstr OpenAction;
    static const zwstr AA;
    static const zwstr URI;
    static const zwstr AcroForm;
    static const zwstr Metadata;
    static const zwstr MarkInfo;
    static const zwstr Lang;
    static const zwstr SpiderInfo;
    static const zwstr OutputIntents;
    static const zwstr PieceInfo;
    static const zwstr OCProperties;
    static const zwstr Perms;
    static const zwstr Legal;
};

// The document information dictionary.
class pdfDocumentInformationKeys : public pdfKeysBase
{
public:
    static const zwstr Title;
    static const zwstr Author;
    static const zwstr Subject;
    static const zwstr Keywords;
    static const zwstr Creator;
    static const zwstr Producer;
    static const zwstr CreationDate;
    static const zwstr ModDate;
};

// Resource dictionaries.
class pdfResourceKeys : public pdfKeysBase
{
public:
    static const zwstr ExtGState;
    static const zwstr ColorSpace;
    static const zwstr Pattern;
    static const zwstr Shading;
    static const zwstr XObject;
    static const zwstr Font;
    static const zwstr ProcSet;
    static const zwstr Properties;
};

// Shading dictionaries.
class pdfShadingKeys : public pdfKeysBase
{
public:
    static const zwstr ShadingType;
    static const zwstr ColorSpace;
    static const zwstr Background;
    static const zwstr Coords;
    static const zwstr Domain;
    static const zwstr Function;
    static const zwstr Extend;
};

// The creator and producer text of the document information when the caller sets none:
// "(" product name, blank, the four version parts joined by ".", ")". The parentheses make it a
// complete PDF literal string.
extern const zwstr pdfDefaultCreatorText;
} // namespace eg_pdf
