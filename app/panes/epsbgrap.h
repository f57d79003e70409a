#pragma once
// The symbols of a symbol group: a graphic symbol is a shape box of canvas objects with a name,
// an optional 18 x 18 icon and two carried integers; a text symbol adds one equation line, which
// it draws instead of the box's children. The list they live in (epSymbolList) owns them and
// links them through `next`.
//
// Stored symbols are outside input: the readers below raise the memory exception on a short
// or damaged block, and callers catch it (the list's readers do).
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/shapes/escontainer.h"

class esEQLine;
class zArchive;
class zStream;
namespace Gdiplus
{
class Bitmap;
}
class CDC;

class epSbGrap : public esShapeBox
{
public:
    epSbGrap() = default;
    ~epSbGrap() override;
    Z_NO_COPY(epSbGrap);

    // 1 for a graphic symbol, 0 for a text symbol.
    virtual int IsGraphic() const { return 1; }
    // The symbol's own data: the box's record (graphic) or the text block (text). Reading a
    // graphic symbol first removes its children.
    virtual void WriteData(zArchive& ar, esStyleSheet* sheet);
    virtual void ReadData(zArchive& ar, esStyleSheet* sheet);

    // Flags, name, the icon when flag bit 0 is set, the two integers when bit 1 is set. Writing
    // sets bit 0 exactly when an icon exists.
    void SerializeExtra(zStream& ar);
    // The icon's 18 rows of 72 bytes (32-bit ARGB); reading makes the icon when missing.
    void SerializeIcon(zStream& ar);
    // Name, flags, the integers, and an own clone of from's icon (none when from has none).
    void CopyExtra(const epSbGrap& from);
    void SetIcon(Gdiplus::Bitmap* bitmap);
    Gdiplus::Bitmap* GetIcon() const { return icon; }
    // The icon at its own size centred on rect, or stretched over it above 130 dpi.
    void DrawIcon(CDC* dc, const RECT& rect);

    static constexpr int kIconSize = 18;
    static constexpr int kIconStride = kIconSize * 4;

    // The next symbol of the list; not owned.
    epSbGrap* next = nullptr;
    int extra1 = 0;
    int extra2 = 0;
    // Position in the list; -1 until laid out.
    int index = -1;
    zRect cell{0, 0, 0, 0};
    zwstr name;
    BYTE flags = 0;

protected:
    Gdiplus::Bitmap* icon = nullptr; // owned
};

class epSbText : public epSbGrap
{
public:
    epSbText() = default;
    ~epSbText() override;

    int IsGraphic() const override { return 0; }
    void CollectStyles(esStyleSheet* sheet) const override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Solid and bounding rectangles (0, 0, width, height) of the line.
    void RecalcLayout() override;
    void Draw(esRender* render) override;
    void WriteData(zArchive& ar, esStyleSheet* sheet) override;
    void ReadData(zArchive& ar, esStyleSheet* sheet) override;

    // Takes the line over (null empties the symbol).
    void SetLine(esEQLine* newLine);
    esEQLine* GetLine() const { return line; }
    // Lays the line out on the screen's DC with the sheet's fonts.
    void LayoutLine(esStyleSheet* sheet);

private:
    esEQLine* line = nullptr; // owned
};
