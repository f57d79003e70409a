#pragma once
// How a page cell's flow is opened. The whole layout of a page table and the layout that stops
// after the first pages both start a cell's text here, so that both compose it alike.
#include <windows.h>

class esCellEx;
class esColumnInfo;
class esMainLayouter;

// Readies the flow for the cell's paragraphs from where the rows above it end: the cell's tab
// step, its area on the page that place falls on and its column settings of several columns
// (their width applied; null otherwise, also in columns). Answers the area on the first page;
// top (in the section), page and the page height come back too. The cell must stand in a table.
RECT esCellOpenFlow(esCellEx* cell, esMainLayouter* layouter, int& top, int& page, int& pageHeight,
                    esColumnInfo*& columns);
// Makes the flow's first item at the area esCellOpenFlow answered; later pages follow on demand.
void esCellStartFlow(esCellEx* cell, esMainLayouter* layouter, const RECT& area, int page, int pageHeight,
                     esColumnInfo* columns);
