#pragma once

#include "reports.h"

#include <QStringList>

namespace shell {

class CommandRegistry;

// The lists of customers and staff and their address labels, each for the active company.

// The address list and the telephone list of the company's customers.
bool showCustomerAddressList(const ReportContext &context);
bool showCustomerPhoneList(const ReportContext &context);

// The lines of an address label. Every part is trimmed before the parts of a line are
// joined with one blank, so a missing house-number addition leaves a blank at the end of
// the street line; the customer's company and salutation lines are printed as stored.
struct CustomerLabelData {
    QString rei_bedrijfsnaam, rei_aanhefnaam;
    QString adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad;
};
struct StaffLabelData {
    QString chf_voorletters, chf_voornaam, chf_tussenvoegsel, chf_naam;
    QString chf_straat, chf_huisnummer, chf_postcode, chf_stad;
};
QStringList customerLabelLines(const CustomerLabelData &data);
QStringList staffLabelLines(const StaffLabelData &data);

// Prints one label per active customer (with its postal address) or active staff member
// whose number lies in the range, each as a print job of its own, after asking. Gives the
// number of labels printed; stops at the first label that could not be printed.
enum class LabelKind { Customers, Staff };
int printAddressLabels(const ReportContext &context, LabelKind kind, int from, int to);

void registerCustomerReportCommands(CommandRegistry &registry);

} // namespace shell
