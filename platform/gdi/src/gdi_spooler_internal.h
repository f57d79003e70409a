#pragma once
// What the printer device contexts (gdi_printer.cpp) need of the spooler (gdi_spooler.cpp).
#include "gdi_spooler.h"

#include <memory>
#include <string_view>

namespace gdi
{

// The printer of that exact name (the list is read again when it is not in the last one), or null.
std::shared_ptr<const GdiSpoolPrinter> FindSpoolPrinter(std::u16string_view name);
// The printer's own settings: its first paper (A4 when it lists A4), portrait, one copy, its
// first source, one-sided.
DEVMODEW SpoolDefaultMode(const GdiSpoolPrinter& printer);
// The printer's defaults with what it accepts of `in` over them.
DEVMODEW SpoolMergeMode(const GdiSpoolPrinter& printer, const DEVMODEW* in);
// The listed size of a paper code, portrait; false when the printer does not list it.
bool SpoolPaperSize(const GdiSpoolPrinter& printer, short code, int& width, int& height);
// The largest width and height over the listed papers (the custom size's limits).
void SpoolLargestPaper(const GdiSpoolPrinter& printer, int& width, int& height);

} // namespace gdi
