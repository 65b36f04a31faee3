#include "frmNieuwsberichten.h"

#include <messaging/placeholders.h>

#include <platform/prompts.h>
#include <platform/tablestore.h>
#include <platform/ui/formkit.h>

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<messaging::TFNieuwsberichten> FNieuwsberichten;
QPointer<messaging::TFHelpdeskTicket> FHelpdeskTicket;

namespace messaging {

TFNieuwsberichten::TFNieuwsberichten(platform::Db &db, QString installationId, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("nieuwsberichten"), QStringLiteral("nie_id"), QString(),
                       QStringLiteral("nie_datum desc, nie_id desc")},
                      0, QStringLiteral("Nieuwsberichten"), platform::MaintenanceOptions{}, parent),
      m_installationId(std::move(installationId))
{
    setObjectName(QStringLiteral("FNieuwsberichten"));
    using F = platform::FieldSpec;
    addField(platform::field(F::Text, "nie_bericht", "Bericht:", 254))
        ->setToolTip(QStringLiteral("Voer de omschrijving in"));
    addField(platform::field(F::Integer, "nie_code", "Code bericht"))
        ->setToolTip(QStringLiteral("Voer de code in voor het bericht"));
    addField(platform::field(F::Text, "nie_yos", "YOS ID:", 10));
    auto *blink = qobject_cast<platform::CheckField *>(addField(platform::field(F::Check, "nie_knipperen", "Knipperen")));
    if (blink)
        blink->setToolTip(QStringLiteral("Knipperen van de tekst"));
    addField(platform::field(F::Check, "nie_actief", "Bericht activeren"));
    setColumns({{QStringLiteral("nie_datum"), QStringLiteral("Datum"),
                 [](const platform::RecordView &r) -> QVariant {
                     return formatDateTime(r.value(QStringLiteral("nie_datum")));
                 }},
                {QStringLiteral("nie_bericht"), QStringLiteral("Bericht"), {}},
                {QStringLiteral("nie_code"), QStringLiteral("Code"), {}}});
    setSearch(QStringLiteral("nie_bericht"), QStringLiteral("Voer de omschrijving in"));
}

TFNieuwsberichten::~TFNieuwsberichten() = default;

void TFNieuwsberichten::showEvent(QShowEvent *event)
{
    MaintenanceForm::showEvent(event);
    Openen();
}

QVariantMap TFNieuwsberichten::newRow() const
{
    return {{QStringLiteral("nie_knipperen"), 0},
            {QStringLiteral("nie_datum"), QDateTime::currentDateTime()},
            {QStringLiteral("nie_actief"), 1},
            {QStringLiteral("nie_code"), 0},
            {QStringLiteral("nie_yos"), m_installationId},
            {QStringLiteral("nie_bericht"), QString()}};
}

void TFNieuwsberichten::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("nie_bericht")))
        e->setFocus();
}

std::optional<platform::StoreRefusal> TFNieuwsberichten::checkRow(QVariantMap &row)
{
    // A text of blanks is a text: only an empty one is refused.
    if (row.value(QStringLiteral("nie_bericht")).toString().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een geldige tekst in voor dit bericht"),
                                      platform::MessageKind::Warning, QStringLiteral("Nieuwsberichten")};
    return std::nullopt;
}

TFHelpdeskTicket::TFHelpdeskTicket(QString userEmail, Sender send, QWidget *parent)
    : QDialog(parent), m_send(std::move(send))
{
    setObjectName(QStringLiteral("FHelpdeskTicket"));
    setWindowTitle(QStringLiteral("Helpdesk ticket aanmaken"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    TicketEmailAdres = new QLineEdit(userEmail, this);
    TicketOnderwerp = new QLineEdit(this);
    TicketTekst = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Email adres verzender:"), TicketEmailAdres);
    form->addRow(QStringLiteral("Onderwerp"), TicketOnderwerp);
    form->addRow(QStringLiteral("Vraag / Probleem"), TicketTekst);
    layout->addLayout(form, 1);
    BtnVerzenden = new QPushButton(QStringLiteral("TICKET VERZENDEN NAAR DE HELPDESK"), this);
    BtnVerzenden->setToolTip(QStringLiteral("Ticket verzenden naar de helpdesk"));
    layout->addWidget(BtnVerzenden);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setToolTip(QStringLiteral("Sluit venster"));
    bottom->addWidget(BtnSluiten);
    layout->addLayout(bottom);
    resize(520, 420);
    TicketEmailAdres->setFocus();
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFHelpdeskTicket::Verzenden);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
}

void TFHelpdeskTicket::Verzenden()
{
    const auto refuse = [this](const char *text) {
        platform::warning(this, QString::fromUtf8(text), QStringLiteral("Aanmaken ticket"));
    };
    if (TicketOnderwerp->text().trimmed().isEmpty())
        return refuse("Voer een geldig onderwerp in en probeer opnieuw");
    if (TicketEmailAdres->text().trimmed().isEmpty())
        return refuse("Voer een geldig emailadres in en probeer opnieuw");
    if (TicketTekst->toPlainText().trimmed().isEmpty())
        return refuse("Voer een geldige vraag in en probeer opnieuw");
    // What the user typed is text, not markup, in the HTML mail.
    const QString text = TicketTekst->toPlainText().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
    if (m_send(text, TicketEmailAdres->text().trimmed(), TicketOnderwerp->text().trimmed()))
        accept();
}

} // namespace messaging
