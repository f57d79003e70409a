#pragma once
// The touch points the screen reports, 1 when there is no touch screen; windows register for
// touch input when it exceeds 1. The application counts them at its start.
extern int epTouchPoints;
