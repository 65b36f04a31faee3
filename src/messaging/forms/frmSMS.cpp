#include "frmSMS.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<messaging::TFSMSVoorbeeld> FSMSVoorbeeld;
QPointer<messaging::TFGroepsSMS> FGroepsSMS;
messaging::TFBasisSMS *FBasisSMS = nullptr;

namespace messaging {

void SmsMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    if (m_maxLength > 0 && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        toPlainText().size() >= m_maxLength && !textCursor().hasSelection())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

TFSMSVoorbeeld::TFSMSVoorbeeld(platform::Db &db, int company, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSMSVoorbeeld"));
    setWindowTitle(QStringLiteral("Verzenden van een SMS"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *outer = new QHBoxLayout(this);
    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    outer->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    auto *form = new QFormLayout;
    StandaardSMS = new QComboBox(this);
    StandaardSMS->setToolTip(QStringLiteral("Selecteer een standaard SMS bericht"));
    Naam = new QComboBox(this);
    Naam->setToolTip(QStringLiteral("Selecteer het factuuradres"));
    GSMNUMMER = new QLineEdit(this);
    form->addRow(QStringLiteral("STANDAARD SMS"), StandaardSMS);
    form->addRow(QStringLiteral("NAAM"), Naam);
    form->addRow(QStringLiteral("GSM NUMMER"), GSMNUMMER);
    form->addRow(QString(),
                 new QLabel(QStringLiteral("Gsm nummer(s) van de ontvangers gescheiden door een komma of"
                                           " selecteer naam"),
                            this));
    layout->addLayout(form);
    Pakket = new SmsMemo(this);
    layout->addWidget(Pakket, 1);
    auto *buttons = new QHBoxLayout;
    BtnAfbreken = new QPushButton(QStringLiteral("AFBREKEN"), this);
    BtnAfbreken->setToolTip(QStringLiteral("Afbreken, bericht niet verzenden"));
    BtnVerzenden = new QPushButton(QStringLiteral("VERZENDEN"), this);
    BtnVerzenden->setToolTip(QStringLiteral("Verzenden van het bericht"));
    buttons->addStretch();
    buttons->addWidget(BtnAfbreken);
    buttons->addWidget(BtnVerzenden);
    layout->addLayout(buttons);
    resize(520, 360);

    m_texts = standardSmsTexts(db, company);
    StandaardSMS->addItem(QString());
    for (const StandardSms &t : m_texts)
        StandaardSMS->addItem(t.ssm_omschrijving);
    m_drivers = smsDrivers(db, company);
    Naam->addItem(QString());
    for (const SmsDriver &d : m_drivers)
        Naam->addItem(d.chf_zoeknaam);
    connect(StandaardSMS, &QComboBox::activated, this, [this](int i) { chooseText(i - 1); });
    connect(Naam, &QComboBox::activated, this, [this](int i) { chooseDriver(i - 1); });
    connect(BtnVerzenden, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAfbreken, &QPushButton::clicked, this, [this] {
        Pakket->clear();
        GSMNUMMER->clear();
        reject();
    });
    Pakket->setFocus();
}

void TFSMSVoorbeeld::chooseText(int index)
{
    if (index >= 0 && index < m_texts.size())
        Pakket->setPlainText(m_texts.at(index).ssm_tekst);
}

void TFSMSVoorbeeld::chooseDriver(int index)
{
    if (index >= 0 && index < m_drivers.size())
        GSMNUMMER->setText(m_drivers.at(index).number());
}

TFGroepsSMS::TFGroepsSMS(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FGroepsSMS"));
    setWindowTitle(QStringLiteral("Verzenden SMS bericht aan een groep"));
    auto *layout = new QVBoxLayout(this);
    StandaardSMS = new QComboBox(this);
    StandaardSMS->setToolTip(QStringLiteral("Selecteer een standaard SMS bericht"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("STANDAARD SMS"), StandaardSMS);
    layout->addLayout(form);
    Pakket = new SmsMemo(this);
    layout->addWidget(Pakket);
    Maximum160 = new QCheckBox(QStringLiteral("Maximum lengte SMS bericht is 160 karakters"), this);
    layout->addWidget(Maximum160);
    Chauffeurs = new QTableWidget(0, 2, this);
    Chauffeurs->setHorizontalHeaderLabels({QStringLiteral("Zenden"), QStringLiteral("Naam")});
    Chauffeurs->setToolTip(QStringLiteral("Klik 2 maal om te selecteren"));
    Chauffeurs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Chauffeurs->setSelectionBehavior(QAbstractItemView::SelectRows);
    Chauffeurs->verticalHeader()->hide();
    Chauffeurs->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Chauffeurs, 1);
    auto *selection = new QHBoxLayout;
    BtnIedereen = new QPushButton(QStringLiteral("Iedereen selecteren"), this);
    BtnUitschakelen = new QPushButton(QStringLiteral("Selectie uitschakelen"), this);
    BtnInDienst = new QPushButton(QStringLiteral("Enkel in dienst"), this);
    BtnInDienst->setToolTip(QStringLiteral("Selecteer enkel chauffeurs die in dienst zijn"));
    for (QPushButton *b : {BtnIedereen, BtnUitschakelen, BtnInDienst})
        selection->addWidget(b);
    layout->addLayout(selection);
    auto *buttons = new QHBoxLayout;
    BtnAfbreken = new QPushButton(QStringLiteral("AFBREKEN"), this);
    BtnVerzenden = new QPushButton(QStringLiteral("VERZENDEN"), this);
    buttons->addStretch();
    buttons->addWidget(BtnAfbreken);
    buttons->addWidget(BtnVerzenden);
    layout->addLayout(buttons);
    resize(560, 600);

    m_texts = standardSmsTexts(db, company);
    StandaardSMS->addItem(QString());
    for (const StandardSms &t : m_texts)
        StandaardSMS->addItem(t.ssm_omschrijving);
    // The selection starts from the drivers' flags and stays in this dialog: a dispatcher at
    // another workstation picking his own group never changes this one.
    m_drivers = smsDrivers(m_db, m_company);
    fillDrivers();
    connect(StandaardSMS, &QComboBox::activated, this, [this](int i) {
        if (i >= 1 && i <= m_texts.size())
            Pakket->setPlainText(m_texts.at(i - 1).ssm_tekst);
    });
    connect(Maximum160, &QCheckBox::toggled, this, [this](bool on) { Pakket->setMaxLength(on ? 160 : 0); });
    connect(Chauffeurs, &QTableWidget::cellDoubleClicked, this, [this](int row) { toggle(row); });
    connect(BtnIedereen, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(BtnUitschakelen, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(BtnInDienst, &QPushButton::clicked, this, &TFGroepsSMS::selectInService);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFGroepsSMS::Verzenden);
    connect(BtnAfbreken, &QPushButton::clicked, this, [this] {
        Pakket->clear();
        reject();
    });
    Pakket->setFocus();
}

void TFGroepsSMS::fillDrivers()
{
    Chauffeurs->setRowCount(int(m_drivers.size()));
    for (int i = 0; i < m_drivers.size(); ++i) {
        Chauffeurs->setItem(
            i, 0,
            new QTableWidgetItem(m_drivers.at(i).chf_vlag ? QStringLiteral("Ja") : QStringLiteral("Nee")));
        Chauffeurs->setItem(i, 1, new QTableWidgetItem(m_drivers.at(i).chf_zoeknaam));
    }
}

void TFGroepsSMS::toggle(int row)
{
    if (row < 0 || row >= m_drivers.size())
        return;
    m_drivers[row].chf_vlag = !m_drivers.at(row).chf_vlag;
    fillDrivers();
    Chauffeurs->setCurrentCell(row, 0);
}

void TFGroepsSMS::selectAll(bool on)
{
    for (SmsDriver &d : m_drivers)
        d.chf_vlag = on;
    fillDrivers();
    if (Chauffeurs->rowCount() > 0)
        Chauffeurs->setCurrentCell(0, 0);
}

void TFGroepsSMS::selectInService()
{
    const auto &driversInService = shell::owners().driversInService;
    if (!driversInService)
        return void(platform::serviceNotAvailable(this, QStringLiteral("ritstaten")));
    const QList<int> inService = driversInService(m_db, m_company);
    for (SmsDriver &d : m_drivers)
        d.chf_vlag = inService.contains(d.chf_id);
    fillDrivers();
    if (Chauffeurs->rowCount() > 0)
        Chauffeurs->setCurrentCell(0, 0);
}

void TFGroepsSMS::Verzenden()
{
    if (Pakket->toPlainText().isEmpty())
        return;
    if (platform::askYesNo(this, QStringLiteral("Wenst u het SMS bericht te verzenden?"),
                           QStringLiteral("Verzenden groepsbericht"))) {
        const QString text = smsText(Pakket->toPlainText());
        for (const SmsDriver &d : std::as_const(m_drivers))
            if (d.chf_vlag)
                VerzendenSMSViaGateway(text, d.chf_mobiel);
    }
    accept();
}

TFBasisSMS::TFBasisSMS(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("standaardsms"), QStringLiteral("ssm_id"), QStringLiteral("ssm_bdr_id"),
                       QStringLiteral("ssm_omschrijving, ssm_id")},
                      company, QStringLiteral("SMS berichten"),
                      platform::MaintenanceOptions{.askBeforeDelete = false}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FBasisSMS"));
    auto *omschrijving =
        addField(platform::textField(QStringLiteral("ssm_omschrijving"), QStringLiteral("Omschrijving"), 50));
    omschrijving->setToolTip(QStringLiteral("Voer de omschrijving in"));
    auto *tekst =
        addField(platform::textField(QStringLiteral("ssm_tekst"), QStringLiteral("SMS bericht"), 160));
    tekst->setToolTip(QStringLiteral("Voer de standaard SMS tekst in (160 tekens maximaal)"));
    addField(platform::choice(QStringLiteral("ssm_actief"), QStringLiteral("Status"),
                              {{1, QStringLiteral("Actief")}, {0, QStringLiteral("Niet actief")}}));
    detailLayout()->addRow(
        QString(), new QLabel(QStringLiteral("[1] = ritnummer\n[2] = routenummer\n[3] = naam passagier\n"
                                             "[4] = ophaaladres\n[5] = bestemming\n[6] = bedrag\n"
                                             "[7] = lopers\n[8] = rollers\n[9] = tijdstip gevraagd hh:nn\n"
                                             "[0] = opmerking\n[A] = ritnummer eigenaar\n"
                                             "[B] = datum gevraagd dd-mm-yyyy\n[C] = pincode ritopdracht"),
                              this));
    setColumns({{QStringLiteral("ssm_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("ssm_omschrijving"), QStringLiteral("Voer de omschrijving in"));
}

TFBasisSMS::~TFBasisSMS()
{
    if (FBasisSMS == this)
        FBasisSMS = nullptr;
}

void TFBasisSMS::showEvent(QShowEvent *event)
{
    MaintenanceForm::showEvent(event);
    Openen();
}

QVariantMap TFBasisSMS::newRow() const
{
    return {{QStringLiteral("ssm_bdr_id"), m_company},
            {QStringLiteral("ssm_omschrijving"), QString()},
            {QStringLiteral("ssm_tekst"), QString()},
            {QStringLiteral("ssm_actief"), 1}};
}

void TFBasisSMS::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("ssm_omschrijving")))
        e->setFocus();
}

std::optional<platform::StoreRefusal> TFBasisSMS::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("ssm_omschrijving")).toString().trimmed().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een geldige omschrijving in"),
                                      platform::MessageKind::Warning, QStringLiteral("Waarschuwing")};
    if (row.value(QStringLiteral("ssm_tekst")).toString().trimmed().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer een geldig SMS bericht in"),
                                      platform::MessageKind::Warning, QStringLiteral("Waarschuwing")};
    return std::nullopt;
}

} // namespace messaging
