// Pictures, drawings and OLE objects of .docx runs: the description of a w:drawing or w:object,
// the canvas made from it, its place in the text (inline or floating), and the run's w:pict and
// mc:AlternateContent.
#include "document/import/docx/oxdrawing.h"
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include "base/zxml.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esdtimg.h"
#include "document/import/docx/mtequation.h"
#include "document/import/docx/oxattribut.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxobject.h"
#include "document/import/docx/oxpict.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/import/mtarchive.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

const WCHAR oxDrawing::classid_oxDrawing[] = u"oxDrawing";
ZOBJECT_IDENTITY(oxDrawing, oxReader)

namespace
{
// The value GetImageIndex answers when there is no picture.
const WORD kDrawNoImage = 0xFFFF;
// There are 36000 EMU in a millimetre, so one millimetre is 400 units here.
const int kDrawEmuPerUnit = 90;
// The frame of a picture sized from its pixels: opaque red, 1 mm.
const DWORD kDrawFrameColour = 0xFFFF0000;
const int kDrawFrameWidth = 400;
// Units for each pixel, used when the document gives no size: a picture 640 pixels wide becomes
// 64000 units, or 160 mm.
const int kDrawPixelUnits = 100;
const WORD kDrawParaType = 4;

// Limits a 64-bit result to the int range, so that huge sizes in a document stop at the limit
// instead of wrapping round to the other sign.
int Clamp(long long v)
{
    return (int)std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v));
}

// A missing element or attribute reads as 0. Callers that must tell absent from 0 test for the
// attribute first, as ReadDistances does.
int EmuAttr(const zXmlElement* e, const WCHAR* name)
{
    const zXmlAttribute* a = e ? e->FindAttribute(name) : nullptr;
    return a ? oxEmuToUnits(a->toString()) : 0;
}

// Joins all text nodes of the element, since its text may be split into several.
std::u16string ElementText(const zXmlElement* e)
{
    std::u16string s;
    e->EnumText([&s](const zXmlText* t) { s += t->GetText().c_str(); });
    return s;
}

bool IsTrueAttr(const zXmlElement* e, const WCHAR* name)
{
    const zXmlAttribute* a = e->FindAttribute(name);
    return a && a->IsTrue();
}
} // namespace

// Reads a whole number of EMU and divides by 90, cutting toward zero: "914400" gives 10160 and
// "-45" gives 0. Leading blanks are skipped and reading ends at the first other character, so
// "12700.5" counts as 12700 and gives 141. Null or text without a number gives 0.
int oxEmuToUnits(const WCHAR* text)
{
    if (!text) return 0;
    std::string narrow;
    for (const WCHAR* p = text; *p && narrow.size() < 32; ++p)
    {
        if (*p == u' ' && narrow.empty()) continue;
        if ((*p < u'0' || *p > u'9') && *p != u'-' && *p != u'+') break;
        narrow.push_back((char)*p);
    }
    // std::from_chars takes a minus sign but no plus sign, so "+900" would fail without this.
    if (!narrow.empty() && narrow[0] == '+') narrow.erase(0, 1);
    long long v = 0;
    const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    // On overflow from_chars leaves v untouched. The sign then picks the extreme value, which
    // Clamp turns into INT_MIN or INT_MAX.
    if (r.ec == std::errc::result_out_of_range) v = narrow[0] == '-' ? LLONG_MIN : LLONG_MAX;
    else if (r.ec != std::errc()) return 0;
    return Clamp(v / kDrawEmuPerUnit);
}

// The reader owns the group, which collects the shapes of an object until MakeCanvas moves them
// out. The style's baseline shift is only a start value: a preview metafile with a base line of
// its own replaces it.
oxDrawing::oxDrawing(oxRunStyle* style, oxBase* parent) : oxReader(0, parent), group(new esShapeGroup())
{
    group->SetRectObject();
    if (style) baselineShift = style->GetBaselineShift();
}

oxDrawing::~oxDrawing()
{
    // Shapes given to a canvas were unlinked from the group before, so they are not affected here.
    delete group;
}

// ---------------------------------------------------------------- w:object

BOOL oxDrawing::ReadObject(const zXmlElement* element, oxContext* context)
{
    if (!element) return 0;
    // The answer of the walk is the answer of the method, and oxReader::ReadObject inserts the
    // drawing only when it is not 0. A failed ReadAttributes is passed into the walk for that
    // reason.
    return element->EnumElements(
        [&](const zXmlElement* child) -> int
        {
            const std::u16string_view n = child->GetName();
            if (n == u"o:OLEObject" || n == u"w:objectEmbed" || n == u"w:contentPart")
            {
                // The first embedded object is kept and later ones are ignored; replacing it would
                // drop attributes already read.
                if (object) return 1;
                if (n == u"o:OLEObject")
                    object.reset(new oxOLEObject(this));
                else
                    object.reset(new oxwObjectEmbed(this));
                return object->ReadAttributes(child, context);
            }
            if (n == u"v:shape")
            {
                // The size comes from the "width" and "height" items of the style text. An item
                // that is absent leaves its member alone, and a size of 0 makes MakeCanvas measure
                // the picture itself.
                if (const zXmlAttribute* style = child->FindAttribute(u"style"))
                {
                    oxAttributs items(style->toString());
                    for (const oxAttribut* item = items.GetHead(); item; item = item->Next())
                    {
                        if (item->name == u"width") width = item->ToLength();
                        else if (item->name == u"height") height = item->ToLength();
                    }
                }
                child->EnumElements(
                    [this](const zXmlElement* sub)
                    {
                        if (sub->Is(u"v:imagedata"))
                            if (const zXmlAttribute* id = sub->FindAttribute(u"r:id")) pictureRelId = id->toString();
                        return 1;
                    });
                return 1;
            }
            // Rectangles are gathered as shapes in the group. MakeCanvas uses them only when no
            // picture can be found.
            if (n == u"v:rect") oxGemotry::ReadGeometry(group, oxGetElementID(child), child, context);
            return 1;
        });
}

// ---------------------------------------------------------------- w:drawing

int oxDrawing::ReadDrawing(const zXmlElement* element, oxContext*)
{
    if (!element) return 1;
    // Both forms write the same members, so if an element held several, the values read last would
    // stand.
    element->EnumElements(
        [this](const zXmlElement* child)
        {
            if (child->Is(u"wp:inline"))
                ReadInline(child);
            else if (child->Is(u"wp:anchor"))
                ReadAnchor(child);
            return 1;
        });
    return 1;
}

// Only attributes that are present change a margin. This matters because ReadWrapSquare calls it
// again after ReadAnchor: distL="114300" on the anchor gives 1270, and a wp:wrapSquare with
// nothing but distT keeps that left margin.
void oxDrawing::ReadDistances(const zXmlElement* e)
{
    if (e->FindAttribute(u"distL")) marginLeft = EmuAttr(e, u"distL");
    if (e->FindAttribute(u"distT")) marginTop = EmuAttr(e, u"distT");
    if (e->FindAttribute(u"distR")) marginRight = EmuAttr(e, u"distR");
    if (e->FindAttribute(u"distB")) marginBottom = EmuAttr(e, u"distB");
}

// A missing cx or cy gives 0, which MakeCanvas takes as a sign to use the picture's pixel size.
void oxDrawing::ReadExtent(const zXmlElement* e)
{
    width = EmuAttr(e, u"cx");
    height = EmuAttr(e, u"cy");
}

void oxDrawing::ReadInline(const zXmlElement* e)
{
    // Makes Insert put the drawing into the line of text and try it as an equation first.
    inlineFlag = 1;
    ReadDistances(e);
    e->EnumElements(
        [this](const zXmlElement* child)
        {
            if (child->Is(u"wp:extent"))
                ReadExtent(child);
            else if (child->Is(u"a:graphic"))
                ReadGraphic(child);
            return 1;
        });
}

void oxDrawing::ReadAnchor(const zXmlElement* e)
{
    inlineFlag = 0;
    canvasFlags |= OX_CANVAS_ANCHORED;
    // Set before the children are read, so that wp:wrapNone finds a wrap mode already there and
    // keeps the 6.
    if (IsTrueAttr(e, u"behindDoc")) canvasFlags = (canvasFlags & ~OX_CANVAS_WRAP_MASK) | 6;
    if (IsTrueAttr(e, u"locked")) canvasFlags |= OX_CANVAS_LOCKED;
    ReadDistances(e);
    e->EnumElements(
        [this](const zXmlElement* child)
        {
            const std::u16string_view n = child->GetName();
            if (n == u"wp:positionH")
                ReadPosition(child, true);
            else if (n == u"wp:positionV")
                ReadPosition(child, false);
            else if (n == u"wp:wrapNone")
            {
                // Without wrapping the mode is 5, but only when behindDoc has not chosen 6
                // already. A wp:wrapSquare, in contrast, replaces the mode.
                if (!(canvasFlags & OX_CANVAS_WRAP_MASK)) canvasFlags |= 5;
            }
            else if (n == u"wp:wrapSquare")
                ReadWrapSquare(child);
            else if (n == u"wp:extent")
                ReadExtent(child);
            else if (n == u"a:graphic")
                ReadGraphic(child);
            return 1;
        });
    // No child chose a mode, for example because the wrap element is of a kind not handled above,
    // so the mode becomes 1. It must come after the walk, or wp:wrapNone would find a mode set.
    if (!(canvasFlags & OX_CANVAS_WRAP_MASK)) canvasFlags |= 1;
}

// Reads one axis. A wp:posOffset sets that axis's offset; wp:align is taken for the horizontal
// axis only, as flag bits and not as an offset.
void oxDrawing::ReadPosition(const zXmlElement* e, bool horizontal)
{
    e->EnumElements(
        [this, horizontal](const zXmlElement* child)
        {
            if (child->Is(u"wp:posOffset"))
            {
                const std::u16string text = ElementText(child);
                (horizontal ? offsetX : offsetY) = oxEmuToUnits(text.c_str());
            }
            else if (child->Is(u"wp:align") && horizontal)
            {
                const std::u16string text = ElementText(child);
                const DWORD align = text == u"left" ? 0x100 : text == u"center" ? 0x200 : text == u"right" ? 0x300 : 0;
                // The old alignment is cleared first, since the values share bits: 0x100 combined
                // with 0x200 would read as 0x300. An unknown word gives 0 and changes nothing.
                if (align) canvasFlags = (canvasFlags & ~OX_CANVAS_ALIGN_MASK) | align;
            }
            return 1;
        });
}

void oxDrawing::ReadWrapSquare(const zXmlElement* e)
{
    ReadDistances(e);
    const zXmlAttribute* wrap = e->FindAttribute(u"wrapText");
    if (!wrap) return;
    DWORD mode = 0;
    if (wrap->ValueIs(u"bothSides")) mode = 4;
    else if (wrap->ValueIs(u"largest")) mode = 7;
    else if (wrap->ValueIs(u"left")) mode = 3;
    else if (wrap->ValueIs(u"right")) mode = 2;
    // An unknown wrapText leaves the mode as it was, and ReadAnchor supplies 1 if there is still
    // none at its end.
    if (mode) canvasFlags = (canvasFlags & ~OX_CANVAS_WRAP_MASK) | mode;
}

// Follows a:graphicData, pic:pic and then the parts of the picture. The relationship and the crop
// come from pic:blipFill, the name from pic:nvPicPr; graphic data of another kind leaves the
// members unchanged.
void oxDrawing::ReadGraphic(const zXmlElement* e)
{
    e->EnumElements(
        [this](const zXmlElement* data)
        {
            if (!data->Is(u"a:graphicData")) return 1;
            data->EnumElements(
                [this](const zXmlElement* pic)
                {
                    if (!pic->Is(u"pic:pic")) return 1;
                    pic->EnumElements(
                        [this](const zXmlElement* part)
                        {
                            part->EnumElements(
                                [this, part](const zXmlElement* x)
                                {
                                    if (part->Is(u"pic:blipFill") && x->Is(u"a:blip"))
                                    {
                                        if (const zXmlAttribute* id = x->FindAttribute(u"r:embed"))
                                            pictureRelId = id->toString();
                                    }
                                    else if (part->Is(u"pic:blipFill") && x->Is(u"a:srcRect"))
                                    {
                                        auto edge = [x](const WCHAR* n) {
                                            const zXmlAttribute* a = x->FindAttribute(n);
                                            return a ? a->toInt(0) : 0;
                                        };
                                        // The edges are kept as they stand in the file, with 0 for
                                        // a missing one. In DrawingML they are thousandths of a
                                        // percent, so l="25000" cuts a quarter off the left side.
                                        crop = zRect(edge(u"l"), edge(u"t"), edge(u"r"), edge(u"b"));
                                    }
                                    else if (part->Is(u"pic:nvPicPr") && x->Is(u"pic:cNvPr"))
                                    {
                                        if (const zXmlAttribute* a = x->FindAttribute(u"name")) name = a->toString();
                                    }
                                    return 1;
                                });
                            return 1;
                        });
                    return 1;
                });
            return 1;
        });
}

// ---------------------------------------------------------------- the canvas

esCanvas* oxDrawing::MakeCanvas(oxContext* context)
{
    // The picture is preferred. Without a relationship, a context or a usable image the collected
    // shapes make the canvas, and with no shapes either the answer is null. The caller owns the
    // canvas.
    const WORD index = pictureRelId.IsEmpty() || !context ? kDrawNoImage : context->GetImageIndex(pictureRelId.GetString());
    esCanvas* canvas = nullptr;
    if (index == kDrawNoImage)
    {
        if (!group->GetFirstMember()) return nullptr;
        canvas = new esCanvas();
        while (esShapeBase* s = group->GetFirstMember())
        {
            // Each shape leaves the group before the canvas takes it. The loop relies on this: it
            // ends when the group has no first member left.
            group->Unlink(s);
            s->SetParent(nullptr);
            canvas->AddItem(s, 1);
        }
    }
    else
    {
        esStyleSheet* sheet = context->GetStyleSheet();
        if (!sheet || index >= sheet->m_imageSheet.GetCount()) return nullptr;
        esImageObj* image = sheet->m_imageSheet[index];
        if (!image) return nullptr;
        image->SetImageDesc(baselineShift);
        bool framed = false;
        // One missing side is enough to replace both by the pixel size, so that the proportions
        // are right. Such a picture also gets the coloured frame. An image without pixels gives no
        // canvas.
        if (width == 0 || height == 0)
        {
            esDtImg* picture = image->GetImage();
            width = picture ? Clamp((long long)picture->GetWidth() * kDrawPixelUnits) : 0;
            height = picture ? Clamp((long long)picture->GetHeight() * kDrawPixelUnits) : 0;
            framed = true;
            if (width == 0 || height == 0) return nullptr;
        }
        // The sums are made in 64 bits, because a left edge and a width that each fit an int may
        // not fit together.
        const RECT frame = {pictureLeft, pictureTop, Clamp((long long)pictureLeft + width),
                            Clamp((long long)pictureTop + height)};
        const RECT cropRect = {crop.left, crop.top, crop.right, crop.bottom};
        auto* holder = new esShapeHolder(index, sheet, &frame, &cropRect);
        canvas = new esCanvas();
        canvas->AddItem(holder, 1);
        if (framed)
        {
            holder->GetPenInfo()->m_crColor = kDrawFrameColour;
            holder->GetPenInfo()->m_nWidth = kDrawFrameWidth;
        }
    }
    canvas->SetMargin(marginLeft, marginTop, marginRight, marginBottom);
    canvas->SetFlagWord(canvasFlags);
    return canvas;
}

mtEquation* oxDrawing::ReadMetafileEquation(oxContext* context)
{
    if (pictureRelId.IsEmpty() || !context) return nullptr;
    HMETAFILE metafile = context->LoadMetafile(pictureRelId.GetString());
    if (!metafile) return nullptr;
    mtMtefReader reader(metafile);
    // The handle is ours to free. It goes before the reader is asked for its results, so the
    // reader must have taken what it needs in its constructor.
    DeleteMetaFile(metafile);
    const int base = reader.GetBaseLine();
    // A negative base line means none was found, and the run's baseline shift stays. The new shift
    // also holds when no equation comes out, since MakeCanvas uses it for the picture.
    if (base >= 0) baselineShift = base;
    return reader.GetMathTypeEquation();
}

mtEquation* oxDrawing::GetEquation(oxContext* context)
{
    // The preview metafile is tried first and the embedded object only when it holds no equation.
    // An embedded equation must also pass CheckValid. The caller owns the answer.
    if (mtEquation* preview = ReadMetafileEquation(context)) return preview;
    if (!object) return nullptr;
    mtEquation* embedded = object->ReadEquation(context);
    if (embedded && !embedded->CheckValid())
    {
        delete embedded;
        return nullptr;
    }
    return embedded;
}

namespace
{
// The equation's formula into the line; false when it gave none.
bool InsertEquation(mtEquation* equation, esText* target, oxContext* context)
{
    // Takes ownership at once, so that the equation is freed on every way out, also when the
    // target is not a text line or there is no style sheet. A false answer lets the caller fall
    // back to the picture.
    std::unique_ptr<mtEquation> owned(equation);
    esTextLine* line = dynamic_cast<esTextLine*>(target);
    if (!owned || !line || !context->GetStyleSheet()) return false;
    if (!owned->ConvertToLocalEquation(context->GetStyleSheet())) return false;
    // The formula has to leave the equation before that is destroyed at the end of the function.
    esTextItem* formula = owned->DetachEquation();
    if (!formula) return false;
    oxReader::AppendEquation(line, formula, context);
    return true;
}

void AddToMainTable(esText* target, esCanvas* canvas)
{
    // The canvas is added only when the text lies in a main table; elsewhere the anchor alone
    // holds it.
    esObject* table = target->GetMainTable(0);
    if (table && table->isKindOf(esMainTable::ID())) static_cast<esMainTable*>(table)->AddCanvas(canvas);
}

// In line at the text's end, measured now so that the line gives the canvas its room. The
// canvas is the text's, or deleted when the text refuses it.
bool AppendEmbedder(esText* target, esCanvas* canvas, oxContext* context)
{
    canvas->RecalcLayout();
    if (esEmbedder::EmbedAt(canvas, target, target->length(), context->GetStyleSheet(), nullptr)) return true;
    delete canvas;
    return false;
}

// The anchor holds the canvas and frees it with itself when the text refuses it.
bool AppendAnchor(esText* target, esCanvas* canvas, int x, int y)
{
    auto* anchor = new esCvsAnchor();
    anchor->SetCanvas(canvas);
    // Clears the two low bits, which rounds down to a multiple of 4: 1270 becomes 1268 and -5
    // becomes -8. The vertical offset is passed on as it is.
    anchor->SetVersusOffX(x & ~3);
    anchor->SetVertOffset(y);
    if (target->AppendChrObj(anchor)) return true;
    delete anchor;
    return false;
}
} // namespace

void oxDrawing::Insert(esText* target, oxContext* context)
{
    if (!target || !context) return;
    // A floating drawing also goes into the line when the text is not of the paragraph type,
    // because only those texts get an anchor here.
    if (inlineFlag || target->type() != kDrawParaType)
    {
        // GetEquation must run before MakeCanvas: it may change the baseline shift that MakeCanvas
        // writes to the image.
        if (InsertEquation(GetEquation(context), target, context)) return;
        if (esCanvas* canvas = MakeCanvas(context)) AppendEmbedder(target, canvas, context);
        return;
    }
    // A floating canvas joins the page's canvases as well.
    esCanvas* canvas = MakeCanvas(context);
    // When the text refuses the anchor the canvas has been deleted with it, so it may join the
    // page's canvases only after success.
    if (canvas && AppendAnchor(target, canvas, offsetX, offsetY)) AddToMainTable(target, canvas);
}

// ---------------------------------------------------------------- the run's readers

int oxReader::ReadObject(esText* target, oxRunStyle* style, const zXmlElement* element, oxContext* context)
{
    oxDrawing drawing(style, this);
    const BOOL ok = drawing.ReadObject(element, context);
    // Answers 1 for an object that was read, even if Insert then found nothing to place.
    if (ok) drawing.Insert(target, context);
    return ok ? 1 : 0;
}

int oxReader::ReadDrawing(esText* target, oxRunStyle* style, const zXmlElement* element, oxContext* context)
{
    oxDrawing drawing(style, this);
    drawing.ReadDrawing(element, context);
    drawing.Insert(target, context);
    return 1;
}

int oxReader::ReadPicture(esText* target, oxRunStyle* style, const zXmlElement* element, oxContext* context)
{
    if (!target || !context) return 1;
    oxPict pict(style, this);
    if (!pict.Read(element, context)) return 1;
    // An equation takes the place of the picture. Only when there is none is the canvas made.
    if (InsertEquation(pict.GetEquation(context), target, context)) return 1;
    esCanvas* canvas = pict.MakeCanvas();
    // A picture that gives nothing to show inserts nothing; the run goes on.
    if (!canvas) return 1;
    if (canvas->IsInline())
    {
        AppendEmbedder(target, canvas, context);
        return 1;
    }
    // With a canvas for floating content the shapes move there, shifted by the float offset. The
    // emptied canvas is then deleted, and neither an anchor nor the main table is involved.
    if (esCanvas* floating = GetFloatCanvas())
    {
        const POINT at = GetFloatOffset();
        canvas->TransferTo(floating, at.x, at.y);
        delete canvas;
        return 1;
    }
    else
    {
        // A reference into the canvas. Its values are copied into the call before AppendAnchor can
        // delete the canvas, and it must not be used after that.
        const zRect& solid = canvas->GetSolidRect(1);
        if (!AppendAnchor(target, canvas, solid.left, solid.top)) return 1;
    }
    AddToMainTable(target, canvas);
    return 1;
}

int oxReader::ReadAlternateContent(esText* target, oxRunStyle* style, const zXmlElement* element, oxContext* context)
{
    if (!target || !element) return 1;
    // The text's length tells whether a branch gave something. If it was 7 and the w:object of
    // mc:Choice makes it 8, mc:Fallback is passed over; if it is still 7, the fallback gets its
    // turn.
    const int before = target->length();
    element->EnumElements(
        [&](const zXmlElement* branch)
        {
            if (target->length() != before) return 0;
            if (!branch->Is(u"mc:Choice") && !branch->Is(u"mc:Fallback")) return 1;
            branch->EnumElements(
                [&](const zXmlElement* child)
                {
                    // Only a w:object directly below the branch is read; other children of a
                    // branch insert nothing.
                    if (!child->Is(u"w:object")) return 1;
                    ReadObject(target, style, child, context);
                    return 0;
                });
            return 1;
        });
    return 1;
}
