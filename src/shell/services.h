#pragma once

// What the other parts of the program may use of the application shell:
// - the main window `Hoofdscherm` with its hand-over fields and the shared checks and
//   look-ups every module calls (ToonRitopdracht, CheckPeriode, PuntenSaldo, Zoeknaardebiteur,
//   StatusXMLPZN, ...), and the guards of a module action (passModuleGuards, dockForm);
// - the per-company constants and their counters (constants.h);
// - the plain checks behind the shared look-ups: Luhn, hexadecimal text, the task-event
//   file (sharedchecks.h);
// - reports (reports.h);
// - the utility units: IBAN, identity numbers, texts, times, XML tags, ... (utilities.h).
#include "constants.h"
#include "frmHoofdscherm.h"
#include "reports.h"
#include "sharedchecks.h"
#include "utilities.h"

#include <platform/schema.h>

namespace shell {

// The tables of the application shell.
platform::SchemaComponent schema();

// What a module needs to print through the main window: the context of a report call
// (connection, folders, active company; the module sets the report kind and ranges in
// `fields` before calling DoShowInvoice, DoShowOrderAsPDF and the like of reports.h), and
// the rebuild of the menu "Rapporten" after layouts were registered or downloaded.
// Without a main window the context has no connection and the menu is not rebuilt.
ReportContext currentReportContext();
bool refreshReportsMenu();

// Registers the shell's database procedures (PortaalInloggenComputer) by name; schema() does it too.
void registerProcedures();

} // namespace shell
