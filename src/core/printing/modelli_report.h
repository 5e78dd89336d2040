#pragma once

#include "printing/modello_report.h"

#include <QString>
#include <QStringList>

// The program's report templates, by the name callers use ("report_rette").
// Nothing for a name that has no template.
const ModelloReport* modelloReport(const QString& nome);
QStringList nomiModelliReport();
