#pragma once
// Stand-in for the Windows Imaging Component: its imaging factory, made through COM with
// CoCreateInstance(CLSID_WICImagingFactory2, ...). Pictures are decoded by the GDI+ stand-in's
// codecs; the factory offers the decoding calls as the program comes to use them.
#include <objbase.h>

extern const CLSID CLSID_WICImagingFactory2;
extern const IID IID_IWICImagingFactory;
extern const IID IID_IWICImagingFactory2;

struct IWICImagingFactory : IUnknown
{
protected:
    ~IWICImagingFactory() = default;
};

struct IWICImagingFactory2 : IWICImagingFactory
{
protected:
    ~IWICImagingFactory2() = default;
};
