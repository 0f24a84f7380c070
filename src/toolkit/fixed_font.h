#pragma once
// The program's fixed-pitch face for log lists, editors and SQL boxes: Consolas where it is installed,
// else the system's fixed-pitch font at the same size.

#include <QFont>

QFont FixedPitchFont(qreal points);
