// Lengths with their unit and page trim margins.
#include "graphics/pdf/render/xunit.h"

namespace eg_pdf
{
// The factors 25.4 and 2.54 are not exact in binary; written as 254 over a power of ten, with the
// product formed before the division, whole lengths convert to the nearest double (10 mm gives
// 28.346456692913385 points, where v * 72 / 25.4 gives 28.34645669291339).
const XUnit XUnit::Zero;

XUnit::XUnit(const WCHAR* text) : m_value(0), m_type(XGraphicsUnit::Point)
{
    // The text is trimmed but no number is read from it.
    zwstr trimmed = zwstr(text ? text : u"").Trim();
    (void)trimmed;
}

// Takes two steps: the target unit picks the conversion here, and that conversion then switches on
// the unit the length is held in. The enumerators are qualified because inside the class a bare
// Point or Inch names the method.
double XUnit::GetValue(XGraphicsUnit unit) const
{
    switch (unit)
    {
    case XGraphicsUnit::Point: return Point();
    case XGraphicsUnit::Inch: return Inch();
    case XGraphicsUnit::Millimeter: return Millimeter();
    case XGraphicsUnit::Centimeter: return Centimeter();
    case XGraphicsUnit::Presentation: return Presentation();
    default: return 0;
    }
}

// Factors per inch are 72 points, 25.4 mm, 2.54 cm and 96 presentation units, so 96 presentation
// units give 96 * 72 / 96 = 72 points.
double XUnit::Point() const
{
    const double v = m_value;
    switch (m_type)
    {
    case XGraphicsUnit::Point: return v;
    case XGraphicsUnit::Inch: return v * 72;
    case XGraphicsUnit::Millimeter: return v * 720 / 254;
    case XGraphicsUnit::Centimeter: return v * 7200 / 254;
    case XGraphicsUnit::Presentation: return v * 72 / 96;
    default: return 0;
    }
}

// 254 mm gives 2540 / 254 = 10 inches.
double XUnit::Inch() const
{
    const double v = m_value;
    switch (m_type)
    {
    case XGraphicsUnit::Point: return v / 72;
    case XGraphicsUnit::Inch: return v;
    case XGraphicsUnit::Millimeter: return v * 10 / 254;
    case XGraphicsUnit::Centimeter: return v * 100 / 254;
    case XGraphicsUnit::Presentation: return v / 96;
    default: return 0;
    }
}

// 72 points give 72 * 254 / 720 = 25.4 mm; 96 presentation units reach the same 25.4 through 254 /
// 960.
double XUnit::Millimeter() const
{
    const double v = m_value;
    switch (m_type)
    {
    case XGraphicsUnit::Point: return v * 254 / 720;
    case XGraphicsUnit::Inch: return v * 254 / 10;
    case XGraphicsUnit::Millimeter: return v;
    case XGraphicsUnit::Centimeter: return v * 10;
    case XGraphicsUnit::Presentation: return v * 254 / 960;
    default: return 0;
    }
}

// 72 points give 72 * 254 / 7200 = 2.54 cm.
double XUnit::Centimeter() const
{
    const double v = m_value;
    switch (m_type)
    {
    case XGraphicsUnit::Point: return v * 254 / 7200;
    case XGraphicsUnit::Inch: return v * 254 / 100;
    case XGraphicsUnit::Millimeter: return v / 10;
    case XGraphicsUnit::Centimeter: return v;
    case XGraphicsUnit::Presentation: return v * 254 / 9600;
    default: return 0;
    }
}

// 3 points give 3 * 96 / 72 = 4 units.
double XUnit::Presentation() const
{
    const double v = m_value;
    switch (m_type)
    {
    case XGraphicsUnit::Point: return v * 96 / 72;
    case XGraphicsUnit::Inch: return v * 96;
    case XGraphicsUnit::Millimeter: return v * 960 / 254;
    case XGraphicsUnit::Centimeter: return v * 9600 / 254;
    case XGraphicsUnit::Presentation: return v;
    default: return 0;
    }
}

void XUnit::ConvertType(XGraphicsUnit unit)
{
    // The upper bound 4 is Presentation, so a unit added to the enum has to move it. Without the
    // range test an unknown unit would replace the length with the 0 that GetValue returns for it.
    if (unit == m_type || (int)unit < 0 || (int)unit > 4) return;
    // The value must be converted before the type changes, because GetValue reads m_type as the
    // source unit.
    m_value = GetValue(unit);
    m_type = unit;
}

zwstr XUnit::GetSuffix() const
{
    switch (m_type)
    {
    case XGraphicsUnit::Point: return zwstr(u"pt");
    case XGraphicsUnit::Inch: return zwstr(u"in");
    case XGraphicsUnit::Millimeter: return zwstr(u"mm");
    case XGraphicsUnit::Centimeter: return zwstr(u"cm");
    case XGraphicsUnit::Presentation: return zwstr(u"pu");
    default: return zwstr();
    }
}

void pdfTrimMargins::SetMargins(double left, double top, double right, double bottom)
{
    // The one-argument constructor fixes the unit to points.
    m_left = XUnit(left);
    m_top = XUnit(top);
    m_right = XUnit(right);
    m_bottom = XUnit(bottom);
    // Set even when the four margins are 0, which keeps margins given as 0 apart from margins not
    // given.
    m_bSet = 1;
}
} // namespace eg_pdf
