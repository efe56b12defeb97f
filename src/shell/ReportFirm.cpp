/*
 * Reads the firm name from MyKoneksi and writes it into a report's FirmLine elements.
 */
#include "shell/ReportFirm.h"

#include "data/MyGlobal.h"
#include "platform/report/Report.h"

QString firmName()
{
    return MyKoneksi.value(0);
}

int fillFirmLine(report::Report &report)
{
    return report.setText(FirmLineName, firmName());
}
