#pragma once
// The firm line that heads every printed report: the firm name read at start (MyKoneksi entry 1).
#include <QString>

namespace report { class Report; }

// The element name that report definitions give their firm line.
inline const QString FirmLineName = QStringLiteral("FirmLine");

QString firmName();
// Puts the firm name into every element of `report` named FirmLine; returns how many there were.
int fillFirmLine(report::Report &report);
