// The touch points of the screen, which the windows of every floor read.
#include "app/shell/services/eptouch.h"

int epTouchPoints = 1;
