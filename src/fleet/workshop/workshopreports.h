#pragma once

// The workshop's printed forms: a job's work order and parts list, a damage or fault report's
// repair form and the TX report of the vehicles. Each previews its layout (the program
// folder's Rapporten first, else the one delivered with the program).
#include <QString>

class QWidget;
namespace platform { class Db; }

namespace fleet {

struct IncidentKind;

QString fleetReportFile(const QString &programFolder, const QString &file);
bool printWorkOrder(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int jobId);
bool printPartsList(QWidget *parent, platform::Db &db, const QString &programFolder, int company, int jobId);
bool printIncident(QWidget *parent, platform::Db &db, const QString &programFolder, int company, const IncidentKind &kind,
                   int reportId);
bool printTxReport(QWidget *parent, platform::Db &db, const QString &programFolder, int company, bool allVehicles, int wagId);

} // namespace fleet
