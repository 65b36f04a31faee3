#pragma once

// The payment confirmation of an invoice, from the invoice screen and the open payments: the
// compose dialog in payment mode for the debtor's e-mail address, then the mail.
class QWidget;
namespace platform { class Db; }

namespace invoicing {

// Nothing happens for a debtor without an e-mail address; otherwise the question, the compose
// dialog for invoice `factuur` and, when the user sends, the mail. Whether a mail was sent.
bool sendPaymentConfirmation(QWidget *parent, platform::Db &db, int company, int debtor, int factuur);

} // namespace invoicing
