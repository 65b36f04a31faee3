#include "frmAssistent.h"

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>
#include <shell/host/host.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<messaging::TFAssistent> FAssistent;

namespace messaging {

TFAssistent::TFAssistent(platform::Db &db, int company, QString settingsFile, AssistantChannels channels,
                         QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company), m_file(std::move(settingsFile)), m_channels(std::move(channels))
{
    setObjectName(QStringLiteral("FAssistent"));
    setWindowTitle(QStringLiteral("Email assistent"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);
    EmailOntvanger = new QLineEdit(page);
    EmailOntvanger->setToolTip(QStringLiteral("Voer het emailadres in van de ontvanger"));
    form->addRow(QStringLiteral("Email adres van de ontvanger"), EmailOntvanger);
    SMSOntvanger = new QLineEdit(page);
    SMSOntvanger->setToolTip(QStringLiteral("Voer het SMS nummer in"));
    form->addRow(QStringLiteral("SMS nummer van de ontvanger"), SMSOntvanger);
    ControleAan = new QCheckBox(QStringLiteral("Controle op inkomende ritopdrachten inschakelen"), page);
    form->addRow(ControleAan);
    auto *method = new QGroupBox(QStringLiteral("Communicatie methode"), page);
    method->setToolTip(QStringLiteral("Selecteer de communicatie methode"));
    auto *methodRow = new QHBoxLayout(method);
    PerEmail = new QRadioButton(QStringLiteral("Per email verzenden"), method);
    PerSMS = new QRadioButton(QStringLiteral("Per SMS verzenden"), method);
    methodRow->addWidget(PerEmail);
    methodRow->addWidget(PerSMS);
    auto *group = new QButtonGroup(this);
    group->addButton(PerEmail, 0);
    group->addButton(PerSMS, 1);
    form->addRow(method);
    AantalDagen = new QSlider(Qt::Horizontal, page);
    AantalDagen->setRange(1, 7);
    AantalDagen->setTickPosition(QSlider::TicksBelow);
    AantalDagen->setToolTip(QStringLiteral("Aantal te verzenden dagen"));
    form->addRow(QStringLiteral("Aantal te controleren dagen (1-7)"), AantalDagen);
    chkSelecteer = new QCheckBox(QStringLiteral("Selecteer vervoersvormen"), page);
    form->addRow(chkSelecteer);
    chkP = new QCheckBox(QStringLiteral("Particulier vervoer"), page);
    chkZ = new QCheckBox(QStringLiteral("Zorgvervoer"), page);
    chkL = new QCheckBox(QStringLiteral("Luchthavenvervoer"), page);
    chkC = new QCheckBox(QStringLiteral("Vraagafhankelijk vervoer"), page);
    auto *kinds = new QGridLayout;
    kinds->addWidget(chkP, 0, 0);
    kinds->addWidget(chkZ, 0, 1);
    kinds->addWidget(chkL, 1, 0);
    kinds->addWidget(chkC, 1, 1);
    form->addRow(kinds);
    BtnAllesVerwerkt = new QPushButton(QStringLiteral("Alle beschikbare ritten omzetten naar verwerkt"), page);
    BtnAllesVerwerkt->setToolTip(QStringLiteral("Alle beschikbare ritten in de planning omzetten naar verwerkt"));
    form->addRow(BtnAllesVerwerkt);
    tabs->addTab(page, QStringLiteral("Instellingen"));
    auto *columns = new QHBoxLayout;
    columns->addWidget(tabs, 1);
    layout->addLayout(columns, 1);

    auto *last = new QGroupBox(QStringLiteral("Laatste verwerkte rit:"), this);
    auto *lastForm = new QFormLayout(last);
    Ritnummer = new QLabel(last);
    Datum = new QLabel(last);
    Ophaaladres = new QLabel(last);
    Bestemming = new QLabel(last);
    Reiziger = new QLabel(last);
    lastForm->addRow(QStringLiteral("Ritnummer"), Ritnummer);
    lastForm->addRow(QStringLiteral("Datum"), Datum);
    lastForm->addRow(QStringLiteral("Ophaaladres"), Ophaaladres);
    lastForm->addRow(QStringLiteral("Bestemming"), Bestemming);
    lastForm->addRow(QStringLiteral("Reiziger"), Reiziger);
    columns->addWidget(last, 1, Qt::AlignTop);

    auto *bottom = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setValue(0);
    bottom->addWidget(Progress, 1);
    docking = new platform::DockButtons(this, {});
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bottom->addWidget(BtnSluiten);
    layout->addLayout(bottom);

    apply(loadAssistantSettings(m_file));
    connect(BtnAllesVerwerkt, &QPushButton::clicked, this, &TFAssistent::markAll);
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    EmailControle.setInterval(30000);
    connect(&EmailControle, &QTimer::timeout, this, [this] { check(); });
    EmailControle.start();
}

TFAssistent::~TFAssistent() = default;

void TFAssistent::setDocking(std::function<void(QWidget *)> dock) { docking->setDocking(std::move(dock)); }

AssistantSettings TFAssistent::settings() const
{
    AssistantSettings s;
    s.email = EmailOntvanger->text().trimmed();
    s.sms = SMSOntvanger->text().trimmed();
    s.on = ControleAan->isChecked();
    s.method = PerSMS->isChecked() ? 1 : 0;
    s.days = AantalDagen->value();
    s.selectKinds = chkSelecteer->isChecked();
    s.kindP = chkP->isChecked();
    s.kindZ = chkZ->isChecked();
    s.kindL = chkL->isChecked();
    s.kindC = chkC->isChecked();
    return s;
}

void TFAssistent::apply(const AssistantSettings &s)
{
    EmailOntvanger->setText(s.email);
    SMSOntvanger->setText(s.sms);
    ControleAan->setChecked(s.on);
    (s.method == 1 ? PerSMS : PerEmail)->setChecked(true);
    AantalDagen->setValue(s.days);
    chkSelecteer->setChecked(s.selectKinds);
    chkP->setChecked(s.kindP);
    chkZ->setChecked(s.kindZ);
    chkL->setChecked(s.kindL);
    chkC->setChecked(s.kindC);
}

void TFAssistent::showRide(const SourceRow &r)
{
    Ritnummer->setText(r.text(QStringLiteral("pla_id")));
    Datum->setText(formatDate(r.value(QStringLiteral("pla_datum"))) + QLatin1Char(' ') +
                   formatTime(r.value(QStringLiteral("pla_tijdstip"))));
    const auto join = [&r](std::initializer_list<const char *> names) {
        QStringList parts;
        for (const char *n : names)
            parts << r.text(QLatin1String(n)).trimmed();
        return parts.join(QLatin1Char(' '));
    };
    Ophaaladres->setText(join({"pla_ophstraat", "pla_ophnummer", "pla_ophpostcode", "pla_ophstad"}));
    Bestemming->setText(join({"pla_besstraat", "pla_bestnummer", "pla_bestpostcode", "pla_beststad"}));
    Reiziger->setText(r.text(QStringLiteral("pla_naam_reiziger")));
}

AssistantRun TFAssistent::check(const QDateTime &now)
{
    EmailControle.stop();
    AssistantRun run;
    try {
        AssistantChannels ch = m_channels;
        const AssistantSettings s = settings();
        if (s.on) {
            const QList<SourceRow> rides = assistantRides(m_db, m_company, s, now);
            ch.progress = [this, rides](int done, int total) {
                Progress->setMaximum(total);
                Progress->setValue(done);
                if (done - 1 < rides.size())
                    showRide(rides.at(done - 1));
                QApplication::processEvents();
            };
            ch.inform = [this](const QString &text) { platform::information(this, text); };
            run = runAssistantCheck(m_db, m_company, s, ch, now, &m_toldWithoutRecipient);
        }
    } catch (const std::exception &e) {
        // The rides not marked yet are taken at the next check.
        shell::host().Loggen(QStringLiteral("Email assistent: ") + platform::failureText(e));
    }
    Progress->setValue(0);
    EmailControle.start();
    return run;
}

void TFAssistent::markAll()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u alle ritten om te zetten naar verwerkt?"),
                            QStringLiteral("Omzetten planning")))
        return;
    markAllAssistantRides(m_db, m_company);
    platform::information(this, QStringLiteral("Omzetten ritten afgewerkt, planning werd aangepast"),
                          QStringLiteral("Omzetten gegevens"));
}

void TFAssistent::closeEvent(QCloseEvent *event)
{
    EmailControle.stop();
    if (!saveAssistantSettings(m_file, settings()))
        platform::warning(this, QStringLiteral("De instellingen van de assistent konden niet worden opgeslagen in %1")
                                    .arg(m_file));
    event->accept();
}

} // namespace messaging
