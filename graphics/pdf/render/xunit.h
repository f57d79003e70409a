#pragma once
// Lengths with their unit, page trim margins, sizes and points of the PDF writer. PDF lengths are
// points; the other units convert with their literal factors, products before divisions, so that
// the same length always gives the same bits.
#include "base/zstring.h"

namespace eg_pdf
{
enum XGraphicsUnit
{
    Point = 0,        // 1/72 inch
    Inch = 1,
    Millimeter = 2,
    Centimeter = 3,
    Presentation = 4, // 1/96 inch
};

class XUnit
{
public:
    static constexpr double PointFactor = 1;
    static constexpr double InchFactor = 72;
    static constexpr double MillimeterFactor = 72 / 25.4;
    static constexpr double CentimeterFactor = 72 / 2.54;
    static constexpr double PresentationFactor = 0.75;
    static constexpr double PointFactorWpf = 4.0 / 3.0;
    static constexpr double InchFactorWpf = 96;
    static constexpr double MillimeterFactorWpf = 96 / 25.4;
    static constexpr double CentimeterFactorWpf = 96 / 2.54;
    static constexpr double PresentationFactorWpf = 1;
    // 0 points.
    static const XUnit Zero;

    XUnit() : m_value(0), m_type(XGraphicsUnit::Point) {}
    XUnit(double points) : m_value(points), m_type(XGraphicsUnit::Point) {}
    XUnit(double value, XGraphicsUnit type) : m_value(value), m_type(type) {}
    // The text is not read: the length is 0 points.
    explicit XUnit(const WCHAR* text);
    XUnit(const XUnit& other) = default;
    XUnit& operator=(const XUnit& other) = default;
    virtual ~XUnit() = default;

    double GetValue() const { return m_value; }
    XGraphicsUnit GetType() const { return m_type; }
    void SetValue(double value, XGraphicsUnit type)
    {
        m_value = value;
        m_type = type;
    }
    // The length in the unit; 0 for a unit outside Point..Presentation.
    double GetValue(XGraphicsUnit unit) const;

    // The length in each unit; 0 when this length's own unit is unknown.
    double Point() const;
    double Inch() const;
    double Millimeter() const;
    double Centimeter() const;
    double Presentation() const;

    // Re-expresses the length in the unit; nothing for an unknown unit or the present one.
    void ConvertType(XGraphicsUnit unit);
    // "pt", "in", "mm", "cm", "pu"; empty for an unknown unit.
    zwstr GetSuffix() const;

    // Value and unit both equal; 1 inch is not 72 points.
    bool operator==(const XUnit& other) const { return m_value == other.m_value && m_type == other.m_type; }
    bool operator!=(const XUnit& other) const { return !(*this == other); }

    double m_value;
    XGraphicsUnit m_type;
};

// The margins added around a page's drawing, in points.
class pdfTrimMargins
{
public:
    pdfTrimMargins() : m_bSet(0) {}
    pdfTrimMargins(const pdfTrimMargins& other) = default;
    pdfTrimMargins& operator=(const pdfTrimMargins& other) = default;
    virtual ~pdfTrimMargins() = default;

    // Points; marks the margins set.
    void SetMargins(double left, double top, double right, double bottom);

    XUnit m_left;
    XUnit m_top;
    XUnit m_right;
    XUnit m_bottom;
    int m_bSet;
};

class XSize
{
public:
    XSize() : m_width(0), m_height(0) {}
    XSize(double width, double height) : m_width(width), m_height(height) {}
    XSize(const XSize& other) = default;
    XSize& operator=(const XSize& other) = default;
    virtual ~XSize() = default;
    void Set(double width, double height)
    {
        m_width = width;
        m_height = height;
    }

    double m_width;
    double m_height;
};

class XPoint
{
public:
    XPoint() : m_x(0), m_y(0) {}
    XPoint(double x, double y) : m_x(x), m_y(y) {}
    XPoint(const XPoint& other) = default;
    XPoint& operator=(const XPoint& other) = default;
    virtual ~XPoint() = default;
    void Set(double x, double y)
    {
        m_x = x;
        m_y = y;
    }

    double m_x;
    double m_y;
};
} // namespace eg_pdf
