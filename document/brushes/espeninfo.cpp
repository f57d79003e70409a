#include "document/brushes/espeninfo.h"

const int esPenInfo::pen_widths[17] = {1, 10, 15, 20, 25, 30, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300, -1};
