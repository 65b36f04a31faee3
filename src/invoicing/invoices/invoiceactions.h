#pragma once

// What the invoice screen and the open payments both do with an invoice: its preview with the
// fixed layout, and the confirmation of its payment by e-mail.
class QWidget;
namespace platform { class Db; }

namespace invoicing {

// "Rapporten/ZorvanFactuurVoorbeeld.qr3" for the invoice with this number.
void previewInvoice(int factuur);

// The payment confirmation: nothing happens for a debtor without an e-mail address; otherwise
// the question, the compose dialog in payment mode for invoice `factuur` and, when the user
// sends, the mail. Whether a mail was sent.
bool sendPaymentConfirmation(QWidget *parent, platform::Db &db, int company, int debtor, int factuur);

} // namespace invoicing
