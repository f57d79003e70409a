// The key texts of the PDF writer and its default creator text.
#include "graphics/pdf/pdfkeys.h"

namespace eg_pdf
{
// Defines the key texts of the PDF dictionaries, one class for each kind of dictionary, and builds
// the default creator text at the end. The texts include the leading slash, so they are written as
// complete PDF names. The same text may stand in several classes, because a key gets its meaning
// from the dictionary it is in; callers should take it from the class that matches the object they
// fill. PDF names are case-sensitive, so the spelling here has to stay exact.
const zwstr pdfFontDescriptorKeys::Type(u"/Type");
const zwstr pdfFontDescriptorKeys::FontName(u"/FontName");
const zwstr pdfFontDescriptorKeys::FontFamily(u"/FontFamily");
const zwstr pdfFontDescriptorKeys::FontStretch(u"/FontStretch");
const zwstr pdfFontDescriptorKeys::FontWeight(u"/FontWeight");
const zwstr pdfFontDescriptorKeys::Flags(u"/Flags");
const zwstr pdfFontDescriptorKeys::FontBBox(u"/FontBBox");
const zwstr pdfFontDescriptorKeys::ItalicAngle(u"/ItalicAngle");
const zwstr pdfFontDescriptorKeys::Ascent(u"/Ascent");
const zwstr pdfFontDescriptorKeys::Descent(u"/Descent");
const zwstr pdfFontDescriptorKeys::CapHeight(u"/CapHeight");
const zwstr pdfFontDescriptorKeys::XHeight(u"/XHeight");
const zwstr pdfFontDescriptorKeys::StemV(u"/StemV");
const zwstr pdfFontDescriptorKeys::StemH(u"/StemH");
const zwstr pdfFontDescriptorKeys::AvgWidth(u"/AvgWidth");
const zwstr pdfFontDescriptorKeys::MaxWidth(u"/MaxWidth");
const zwstr pdfFontDescriptorKeys::MissingWidth(u"/MissingWidth");
// The three font file keys exclude one another and depend on the font program: /FontFile for Type
// 1, /FontFile2 for TrueType, /FontFile3 for the compact formats.
const zwstr pdfFontDescriptorKeys::FontFile(u"/FontFile");
const zwstr pdfFontDescriptorKeys::FontFile2(u"/FontFile2");
const zwstr pdfFontDescriptorKeys::FontFile3(u"/FontFile3");
const zwstr pdfFontDescriptorKeys::CharSet(u"/CharSet");

const zwstr pdfFontKeys::Type(u"/Type");
const zwstr pdfFontKeys::Subtype(u"/Subtype");
const zwstr pdfFontKeys::BaseFont(u"/BaseFont");
const zwstr pdfFontKeys::FontDescriptor(u"/FontDescriptor");
const zwstr pdfFontKeys::Name(u"/Name");
// /FirstChar, /LastChar and /Widths have to agree: codes 32 to 126 need an array of 95 widths.
const zwstr pdfFontKeys::FirstChar(u"/FirstChar");
const zwstr pdfFontKeys::LastChar(u"/LastChar");
const zwstr pdfFontKeys::Widths(u"/Widths");
const zwstr pdfFontKeys::Encoding(u"/Encoding");
const zwstr pdfFontKeys::ToUnicode(u"/ToUnicode");

const zwstr pdfCIDFontKeys::CIDSystemInfo(u"/CIDSystemInfo");
// /DW is the width of glyphs that /W does not list; /DW2 and /W2 play the same parts for vertical
// writing.
const zwstr pdfCIDFontKeys::DW(u"/DW");
const zwstr pdfCIDFontKeys::W(u"/W");
const zwstr pdfCIDFontKeys::DW2(u"/DW2");
const zwstr pdfCIDFontKeys::W2(u"/W2");
const zwstr pdfCIDFontKeys::CIDToGIDMap(u"/CIDToGIDMap");

const zwstr pdfType0FontKeys::Encoding(u"/Encoding");
// The composite font points to its CID font here; glyph widths and the descriptor belong to that
// descendant, under the keys of the classes above.
const zwstr pdfType0FontKeys::DescendantFonts(u"/DescendantFonts");
const zwstr pdfType0FontKeys::ToUnicode(u"/ToUnicode");

const zwstr pdfImageKeys::Type(u"/Type");
const zwstr pdfImageKeys::Subtype(u"/Subtype");
const zwstr pdfImageKeys::Width(u"/Width");
const zwstr pdfImageKeys::Height(u"/Height");
const zwstr pdfImageKeys::ColorSpace(u"/ColorSpace");
const zwstr pdfImageKeys::BitsPerComponent(u"/BitsPerComponent");
const zwstr pdfImageKeys::Intent(u"/Intent");
const zwstr pdfImageKeys::ImageMask(u"/ImageMask");
// The image writer uses this key in two forms: a reference to a 1-bit stencil, or an array with
// the first and last transparent palette index.
const zwstr pdfImageKeys::Mask(u"/Mask");
// Remaps sample values: a pair [1 0] inverts a component, which the image writer uses for YCCK
// pictures.
const zwstr pdfImageKeys::Decode(u"/Decode");
const zwstr pdfImageKeys::Interpolate(u"/Interpolate");
const zwstr pdfImageKeys::Alternates(u"/Alternates");
// Here the value is a gray image; under the same text in pdfGraphicsStateKeys it is a soft-mask
// dictionary or a name.
const zwstr pdfImageKeys::SMask(u"/SMask");
const zwstr pdfImageKeys::SMaskInData(u"/SMaskInData");
const zwstr pdfImageKeys::Name(u"/Name");
const zwstr pdfImageKeys::ID(u"/ID");
const zwstr pdfImageKeys::OPI(u"/OPI");
const zwstr pdfImageKeys::Metadata(u"/Metadata");
const zwstr pdfImageKeys::OC(u"/OC");

const zwstr pdfPatternKeys::Type(u"/Type");
const zwstr pdfPatternKeys::PatternType(u"/PatternType");
const zwstr pdfPatternKeys::Matrix(u"/Matrix");
// /Shading and /ExtGState apply to shading patterns; a tiling pattern is a stream and describes
// its cell by other keys.
const zwstr pdfPatternKeys::Shading(u"/Shading");
const zwstr pdfPatternKeys::ExtGState(u"/ExtGState");

const zwstr pdfStreamKeys::Length(u"/Length");
// Has to name the packing the stream bytes really have: the image writer pairs /DCTDecode with
// JPEG data and /FlateDecode with deflated samples.
const zwstr pdfStreamKeys::Filter(u"/Filter");
const zwstr pdfStreamKeys::DecodeParms(u"/DecodeParms");
// /F and the two keys after it concern stream data kept in an external file; /F is not a short
// form of /Filter.
const zwstr pdfStreamKeys::F(u"/F");
const zwstr pdfStreamKeys::FFilter(u"/FFilter");
const zwstr pdfStreamKeys::FDecodeParms(u"/FDecodeParms");
const zwstr pdfStreamKeys::DL(u"/DL");

// One more than the highest object number: objects 1 to 9 give 10, as entry 0 counts too.
const zwstr pdfTrailerKeys::Size(u"/Size");
const zwstr pdfTrailerKeys::Prev(u"/Prev");
const zwstr pdfTrailerKeys::Root(u"/Root");
const zwstr pdfTrailerKeys::Encrypt(u"/Encrypt");
const zwstr pdfTrailerKeys::Info(u"/Info");
const zwstr pdfTrailerKeys::ID(u"/ID");
const zwstr pdfTrailerKeys::XRefStm(u"/XRefStm");

const zwstr pdfGraphicsStateKeys::Type(u"/Type");
const zwstr pdfGraphicsStateKeys::LW(u"/LW");
const zwstr pdfGraphicsStateKeys::LC(u"/LC");
const zwstr pdfGraphicsStateKeys::LJ(u"/LJ");
const zwstr pdfGraphicsStateKeys::ML(u"/ML");
const zwstr pdfGraphicsStateKeys::D(u"/D");
const zwstr pdfGraphicsStateKeys::RI(u"/RI");
// /OP and /op differ only in case: the capital form governs overprint for stroking, the small one
// for other painting.
const zwstr pdfGraphicsStateKeys::OP(u"/OP");
const zwstr pdfGraphicsStateKeys::op(u"/op");
const zwstr pdfGraphicsStateKeys::OPM(u"/OPM");
const zwstr pdfGraphicsStateKeys::Font(u"/Font");
const zwstr pdfGraphicsStateKeys::BG(u"/BG");
const zwstr pdfGraphicsStateKeys::BG2(u"/BG2");
const zwstr pdfGraphicsStateKeys::UCR(u"/UCR");
const zwstr pdfGraphicsStateKeys::UCR2(u"/UCR2");
const zwstr pdfGraphicsStateKeys::SA(u"/SA");
const zwstr pdfGraphicsStateKeys::BM(u"/BM");
const zwstr pdfGraphicsStateKeys::SMask(u"/SMask");
// The same pairing for opacity: /CA applies to strokes, /ca to fills, so swapping them changes the
// wrong half of a figure.
const zwstr pdfGraphicsStateKeys::CA(u"/CA");
const zwstr pdfGraphicsStateKeys::ca(u"/ca");
const zwstr pdfGraphicsStateKeys::AIS(u"/AIS");
const zwstr pdfGraphicsStateKeys::TK(u"/TK");

// A page without one of these four takes it from its ancestors in the page tree, which sets them
// apart from the keys in pdfPageKeys.
const zwstr pdfInheritablePageKeys::Resources(u"/Resources");
const zwstr pdfInheritablePageKeys::MediaBox(u"/MediaBox");
const zwstr pdfInheritablePageKeys::CropBox(u"/CropBox");
const zwstr pdfInheritablePageKeys::Rotate(u"/Rotate");

const zwstr pdfPageKeys::Type(u"/Type");
const zwstr pdfPageKeys::Parent(u"/Parent");
const zwstr pdfPageKeys::LastModified(u"/LastModified");
const zwstr pdfPageKeys::BleedBox(u"/BleedBox");
const zwstr pdfPageKeys::TrimBox(u"/TrimBox");
const zwstr pdfPageKeys::ArtBox(u"/ArtBox");
const zwstr pdfPageKeys::BoxColorInfo(u"/BoxColorInfo");
const zwstr pdfPageKeys::Contents(u"/Contents");
const zwstr pdfPageKeys::Group(u"/Group");
const zwstr pdfPageKeys::Thumb(u"/Thumb");
const zwstr pdfPageKeys::B(u"/B");
const zwstr pdfPageKeys::Dur(u"/Dur");
const zwstr pdfPageKeys::Trans(u"/Trans");
const zwstr pdfPageKeys::Annots(u"/Annots");
const zwstr pdfPageKeys::AA(u"/AA");
const zwstr pdfPageKeys::Metadata(u"/Metadata");
const zwstr pdfPageKeys::PieceInfo(u"/PieceInfo");
const zwstr pdfPageKeys::ID(u"/ID");
const zwstr pdfPageKeys::PZ(u"/PZ");
const zwstr pdfPageKeys::SeparationInfo(u"/SeparationInfo");
const zwstr pdfPageKeys::Tabs(u"/Tabs");
const zwstr pdfPageKeys::TemplateInstantiated(u"/TemplateInstantiated");
const zwstr pdfPageKeys::PresSteps(u"/PresSteps");
const zwstr pdfPageKeys::UserUnit(u"/UserUnit");
const zwstr pdfPageKeys::VP(u"/VP");

const zwstr pdfPageTreeKeys::Type(u"/Type");
const zwstr pdfPageTreeKeys::Parent(u"/Parent");
// /Count is the number of pages below a node, not of its direct children: a root over two nodes of
// three pages has two /Kids and a /Count of 6.
const zwstr pdfPageTreeKeys::Kids(u"/Kids");
const zwstr pdfPageTreeKeys::Count(u"/Count");

const zwstr pdfCatalogKeys::Type(u"/Type");
const zwstr pdfCatalogKeys::Version(u"/Version");
const zwstr pdfCatalogKeys::Pages(u"/Pages");
const zwstr pdfCatalogKeys::PageLabels(u"/PageLabels");
const zwstr pdfCatalogKeys::Names(u"/Names");
const zwstr pdfCatalogKeys::Dests(u"/Dests");
const zwstr pdfCatalogKeys::ViewerPreferences(u"/ViewerPreferences");
const zwstr pdfCatalogKeys::PageLayout(u"/PageLayout");
const zwstr pdfCatalogKeys::PageMode(u"/PageMode");
const zwstr pdfCatalogKeys::Outlines(u"/Outlines");
const zwstr pdfCatalogKeys::Threads(u"/Threads");
const zwstr pdfCatalogKeys::OpenAction(u"/OpenAction");
const zwstr pdfCatalogKeys::AA(u"/AA");
const zwstr pdfCatalogKeys::URI(u"/URI");
const zwstr pdfCatalogKeys::AcroForm(u"/AcroForm");
const zwstr pdfCatalogKeys::Metadata(u"/Metadata");
const zwstr pdfCatalogKeys::MarkInfo(u"/MarkInfo");
const zwstr pdfCatalogKeys::Lang(u"/Lang");
const zwstr pdfCatalogKeys::SpiderInfo(u"/SpiderInfo");
const zwstr pdfCatalogKeys::OutputIntents(u"/OutputIntents");
const zwstr pdfCatalogKeys::PieceInfo(u"/PieceInfo");
const zwstr pdfCatalogKeys::OCProperties(u"/OCProperties");
const zwstr pdfCatalogKeys::Perms(u"/Perms");
const zwstr pdfCatalogKeys::Legal(u"/Legal");

// The values in this dictionary are strings, not names, so a text placed here needs its string
// delimiters, as the creator text below has.
const zwstr pdfDocumentInformationKeys::Title(u"/Title");
const zwstr pdfDocumentInformationKeys::Author(u"/Author");
const zwstr pdfDocumentInformationKeys::Subject(u"/Subject");
const zwstr pdfDocumentInformationKeys::Keywords(u"/Keywords");
const zwstr pdfDocumentInformationKeys::Creator(u"/Creator");
const zwstr pdfDocumentInformationKeys::Producer(u"/Producer");
const zwstr pdfDocumentInformationKeys::CreationDate(u"/CreationDate");
const zwstr pdfDocumentInformationKeys::ModDate(u"/ModDate");

// Apart from /ProcSet, which is an array, these entries are dictionaries that map the short names
// used in content streams to objects.
const zwstr pdfResourceKeys::ExtGState(u"/ExtGState");
const zwstr pdfResourceKeys::ColorSpace(u"/ColorSpace");
const zwstr pdfResourceKeys::Pattern(u"/Pattern");
const zwstr pdfResourceKeys::Shading(u"/Shading");
const zwstr pdfResourceKeys::XObject(u"/XObject");
const zwstr pdfResourceKeys::Font(u"/Font");
const zwstr pdfResourceKeys::ProcSet(u"/ProcSet");
const zwstr pdfResourceKeys::Properties(u"/Properties");

const zwstr pdfShadingKeys::ShadingType(u"/ShadingType");
const zwstr pdfShadingKeys::ColorSpace(u"/ColorSpace");
const zwstr pdfShadingKeys::Background(u"/Background");
// The length depends on the shading type: four numbers for an axial shading, six for a radial one,
// whose circles also have radii.
const zwstr pdfShadingKeys::Coords(u"/Coords");
const zwstr pdfShadingKeys::Domain(u"/Domain");
const zwstr pdfShadingKeys::Function(u"/Function");
const zwstr pdfShadingKeys::Extend(u"/Extend");

namespace
{
// Plain pointers to literals, so they are ready before the creator text is built from them during
// start-up.
const WCHAR* const kProductName = u"Varnica";
const WCHAR* const kVersionParts[4] = {u"2", u"0", u"8", u"X"};

// Joins name and version parts into a finished PDF literal string, parentheses included. The text
// is not escaped, so a name with a backslash or an unpaired parenthesis would break the string.
zwstr MakeCreatorText()
{
    zwstr text(u"(");
    text += kProductName;
    text += u" ";
    for (int i = 0; i < 4; i++)
    {
        // The dot goes before every part but the first, which gives 2.0.8.X with none at the end.
        if (i > 0) text += u".";
        text += kVersionParts[i];
    }
    text += u")";
    return text;
}
} // namespace

// Built during static initialisation, whose order between source files is not fixed; a global
// object elsewhere must not read it in its own constructor.
const zwstr pdfDefaultCreatorText(MakeCreatorText());
} // namespace eg_pdf
