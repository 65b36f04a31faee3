#include "frmDocumenten.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

QPointer<messaging::TFVerzendenDocument> FVerzendenDocument;
QPointer<messaging::TFSkypeAPI> FSkypeAPI;

namespace messaging {

namespace {

FillContext sessionFill()
{
    FillContext f;
    f.decimalPoint = QLocale().decimalPoint().at(0);
    f.userName = shell::session().Gebruiker.Gebruikersnaam;
    f.memoMeezenden = shell::session().settings().isOn(QStringLiteral("MemoMeezenden"));
    return f;
}

// The contact persons of the debtor a document belongs to, where that table is installed.
QList<QPair<QString, QString>> contactsOf(platform::Db &db, int debtor)
{
    QList<QPair<QString, QString>> out;
    if (debtor <= 0 || !db.tableExists(QStringLiteral("contactenperreiziger")))
        return out;
    QSqlQuery q = db.exec(
        QStringLiteral("select cpr_voornaam, cpr_tussenvoegsel, cpr_naam, cpr_email from contactenperreiziger"
                       " where cpr_rei_id = :d order by cpr_naam"),
        {{QStringLiteral(":d"), debtor}});
    while (q.next()) {
        const QString rest = (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString());
        QString name = q.value(0).toString() + QLatin1Char(' ') + rest;
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        out.append({name, q.value(3).toString()});
    }
    return out;
}

} // namespace

TFVerzendenDocument::TFVerzendenDocument(platform::Db &db, int company, const DocumentMail &document,
                                         QWidget *parent)
    : QDialog(parent), mail(sessionMailSettings()), m_db(db), m_document(document)
{
    setObjectName(QStringLiteral("FVerzendenDocument"));
    setWindowTitle(QStringLiteral("Verzenden van een document per email"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DocSoort = new QLineEdit(document.DocSoort, this);
    DocBijlage = new QLabel(document.DocBijlage, this);
    DocOntvanger = new QLineEdit(document.DocOntvanger, this);
    DocOnderwerp = new QLineEdit(document.DocOnderwerp, this);
    StandaardDocument = new QComboBox(this);
    Contactpersoon = new QComboBox(this);
    AfzenderDocument = new QComboBox(this);
    AfzenderDocument->setToolTip(QStringLiteral("Selecteer afzender van deze email"));
    Voorwaarden = new QLineEdit(document.Voorwaarden, this);
    BtnVoorwaarden = new QPushButton(QStringLiteral("..."), this);
    BtnVoorwaarden->setToolTip(QStringLiteral("Opzoeken van de Algemene Voorwaarden"));
    auto *terms = new QHBoxLayout;
    terms->addWidget(Voorwaarden, 1);
    terms->addWidget(BtnVoorwaarden);
    form->addRow(QStringLiteral("Soort document:"), DocSoort);
    form->addRow(QStringLiteral("Bijlage:"), DocBijlage);
    form->addRow(QStringLiteral("Standaard document:"), StandaardDocument);
    form->addRow(QStringLiteral("Contactpersoon:"), Contactpersoon);
    form->addRow(QStringLiteral("Email adres ontvanger:"), DocOntvanger);
    form->addRow(QStringLiteral("Onderwerp:"), DocOnderwerp);
    form->addRow(QStringLiteral("Extra bijlage:"), terms);
    form->addRow(QStringLiteral("Afzender document:"), AfzenderDocument);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Extra tekst:"), this));
    DocToelichting = new QPlainTextEdit(document.DocToelichting, this);
    layout->addWidget(DocToelichting, 1);
    auto *buttons = new QHBoxLayout;
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setToolTip(QStringLiteral("Sluit venster"));
    BtnVerzenden = new QPushButton(QStringLiteral("VERZENDEN DOCUMENT"), this);
    buttons->addStretch();
    buttons->addWidget(BtnSluiten);
    buttons->addWidget(BtnVerzenden);
    layout->addLayout(buttons);
    resize(680, 560);

    AfzenderDocument->addItems({mail.profile1.postnaam, mail.profile2.postnaam});
    AfzenderDocument->setCurrentIndex(0);
    // A preset sender names a profile by its mailbox ("info" for info@...) or by its name.
    if (!document.AfzenderEmail.isEmpty()) {
        const SenderProfile *profiles[] = {&mail.profile1, &mail.profile2};
        for (int i = 0; i < 2; ++i) {
            const QString box = profiles[i]->postmaster.section(QLatin1Char('@'), 0, 0);
            if (box.compare(document.AfzenderEmail, Qt::CaseInsensitive) == 0
                || profiles[i]->postnaam.compare(document.AfzenderEmail, Qt::CaseInsensitive) == 0) {
                AfzenderDocument->setCurrentIndex(i);
                break;
            }
        }
    }
    if (document.docbron >= 1 && document.docbron <= 7)
        m_source = documentSource(db, document.docbron, document.docsleutel);
    static const QHash<int, QString> debtorColumn{{1, QStringLiteral("rei_id")},
                                                  {4, QStringLiteral("uit_opdrachtgever")},
                                                  {5, QStringLiteral("opd_reiziger")},
                                                  {6, QStringLiteral("off_rei_id")}};
    if (debtorColumn.contains(document.docbron))
        m_contacts = contactsOf(db, m_source.integer(debtorColumn.value(document.docbron)));
    Contactpersoon->addItem(QString());
    for (const auto &c : m_contacts)
        Contactpersoon->addItem(c.first);
    StandaardDocument->addItem(QString());
    if (document.emasoort >= 0)
        for (const EmailTemplate &t : templatesFor(db, company, {}))
            if (t.ema_soort == document.emasoort) {
                m_templates.append(t);
                StandaardDocument->addItem(t.ema_omschrijving);
            }

    connect(StandaardDocument, &QComboBox::activated, this, [this](int i) { chooseTemplate(i - 1); });
    connect(Contactpersoon, &QComboBox::activated, this, [this](int i) { chooseContact(i - 1); });
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFVerzendenDocument::VerzendenDocument);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnVoorwaarden, &QPushButton::clicked, this, &TFVerzendenDocument::OpzoekenVoorwaarden);
}

void TFVerzendenDocument::chooseContact(int index)
{
    if (index >= 0 && index < m_contacts.size())
        DocOntvanger->setText(m_contacts.at(index).second);
}

void TFVerzendenDocument::chooseTemplate(int index)
{
    if (index < 0 || index >= m_templates.size())
        return;
    const EmailTemplate &t = m_templates.at(index);
    QString memo = storedToEdited(t.ema_tekst);
    QString subject = t.ema_omschrijving;
    if (m_document.docbron > 0) {
        // The memo goes out as HTML, the subject as typed; each is filled in one pass.
        FillContext fill = sessionFill();
        fill.userName = fill.userName.toHtmlEscaped();
        Placeholders memoValues;
        if (!memo.isEmpty())
            memoValues.addColumns(escapedForHtml(m_source), fill.decimalPoint);
        memoValues.addCommon(fill);
        memo = memoValues.apply(memo);
        if (!memo.isEmpty())
            replaceColumns(subject, m_source, fill.decimalPoint);
    }
    DocToelichting->setPlainText(memo);
    DocOnderwerp->setText(subject);
}

void TFVerzendenDocument::OpzoekenVoorwaarden()
{
    const QString chosen = platform::askOpenFile(
        this, QStringLiteral("PDF bestand opzoeken"), Voorwaarden->text(),
        QStringLiteral("PDF bestanden (*.pdf);;Excel bestanden 2007 (*.xls);;Excel bestanden 2010 (*.xlsx);;"
                       "Word documenten 2007 (*.doc);;Word documenten 2010 (*.docx);;Kavri Zorvan QRP "
                       "bestanden (*.QRP)"));
    if (!chosen.isEmpty())
        Voorwaarden->setText(chosen);
}

void TFVerzendenDocument::VerzendenDocument()
{
    if (DocOntvanger->text().trimmed().isEmpty()) {
        platform::checkFailed(this,
                              QStringLiteral("Geen e-mailadres ontvanger ingevoerd, controleer gegevens!"));
        return;
    }
    QString body = DocToelichting->toPlainText();
    body.remove(QLatin1Char('\r'));
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    FillContext fill = sessionFill();
    replaceCommon(body, fill);
    body = (QStringList{body} + documentFooter()).join(QStringLiteral("\r\n"));
    QStringList attachments;
    if (!DocBijlage->text().isEmpty())
        attachments << DocBijlage->text();
    if (!Voorwaarden->text().isEmpty() && QFileInfo::exists(Voorwaarden->text()))
        attachments << Voorwaarden->text();
    // A failed send is logged and the mail kept in the queue by the sending service; the user
    // is told, so that a document that did not leave is never taken for sent.
    MailService service(mail, shell::host(), this);
    const int sender = AfzenderDocument->currentIndex() == 0 ? 0 : 1;
    m_sent = service.sendDocument(sender, DocOntvanger->text().split(QLatin1Char(','), Qt::SkipEmptyParts),
                                  DocOnderwerp->text(), body, attachments);
    if (!m_sent)
        platform::warning(this, service.notSentText(sender, QStringLiteral("Het document werd niet verzonden")));
    accept();
}

TFSkypeAPI::TFSkypeAPI(platform::Db &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FSkypeAPI"));
    setWindowTitle(QStringLiteral("Bellen via Skype"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Telefoonnummer"), this));
    Belnummer = new QLineEdit(this);
    layout->addWidget(Belnummer);
    Ritnummer = new QLabel(QStringLiteral("0"), this);
    Ritnummer->hide();
    auto *buttons = new QHBoxLayout;
    BtnAfbreken = new QPushButton(QStringLiteral("AFBREKEN"), this);
    BtnBellen = new QPushButton(QStringLiteral("BELLEN ACTIVEREN"), this);
    BtnBellen->setToolTip(QStringLiteral("Bellen naar de klant activeren"));
    buttons->addWidget(BtnAfbreken);
    buttons->addWidget(BtnBellen);
    layout->addLayout(buttons);
    connect(BtnBellen, &QPushButton::clicked, this, &TFSkypeAPI::BellenActiveren);
    connect(BtnAfbreken, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSkypeAPI::BellenActiveren()
{
    const QString number = Belnummer->text();
    if (number.isEmpty()) {
        platform::MessageRequest r;
        r.kind = platform::MessageKind::Information;
        r.caption = QStringLiteral("Controle gegevens");
        r.text = QStringLiteral("Voer een geldig telefoonnummer in en probeer opnieuw");
        platform::showMessage(this, r);
        return;
    }
    bool isNumber = false;
    int ride = Ritnummer->text().toInt(&isNumber);
    if (!isNumber)
        ride = 0;
    try {
        addCallRequest(m_db, number, ride);
        shell::host().LogTransactie(0, ride, 0, 0, 100, number);
    } catch (...) {
        platform::handleException(this);
    }
    accept();
}

} // namespace messaging
