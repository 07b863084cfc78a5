#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, in each of its sizes.
QIcon programIcon();

// The emblem drawn for the screen's pixel ratio, filling its place: twice
// the pixels on a high-density screen.
QPixmap emblem(qreal ratio);
