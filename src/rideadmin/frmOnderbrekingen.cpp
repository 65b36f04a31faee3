#include "frmOnderbrekingen.h"

#include "rowgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFOnderbrekingen> FOnderbrekingen;
QPointer<TFOverleden> FOverleden;

TFOnderbrekingen::TFOnderbrekingen(platform::Db &db, int company, int user, int reiziger, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_user(user), m_reiziger(reiziger)
{
    setWindowTitle(QStringLiteral("Onderbrekingen van de reiziger (alle ritten voor de reiziger worden onderbroken "
                                  "of bijgewerkt)"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [this](const QString &text, const QString &hint, void (TFOnderbrekingen::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    Zoeken = button(QStringLiteral("Zoeken"), QStringLiteral("Zoeken naar onderbeking"), &TFOnderbrekingen::ZoekenClick);
    Bijwerken = button(QStringLiteral("Bijwerken"),
                       QStringLiteral("Bijwerken opmerking ritten met reden onderbreking binnen deze periode"),
                       &TFOnderbrekingen::BijwerkenClick);
    Verwijderen = button(QStringLiteral("Verwijderen"), QStringLiteral("Verwijderen ritten binnen deze periode"),
                         &TFOnderbrekingen::VerwijderenClick);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {Zoeken, Bijwerken, Verwijderen})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(Sluiten);
    outer->addLayout(tools);

    auto *body = new QHBoxLayout;
    Lijst = new QListWidget(this);
    connect(Lijst, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows.size())
            show(m_rows[row]);
    });
    body->addWidget(Lijst);
    auto *page = new QGroupBox(QStringLiteral("Onderbrekingen"), this);
    auto *form = new QFormLayout(page);
    auto *nav = new QHBoxLayout;
    Nieuw = new QPushButton(QStringLiteral("Nieuw"), this);
    Opslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    Wis = new QPushButton(QStringLiteral("Wissen"), this);
    connect(Nieuw, &QPushButton::clicked, this, &TFOnderbrekingen::NieuwClick);
    connect(Opslaan, &QPushButton::clicked, this, &TFOnderbrekingen::OpslaanClick);
    connect(Wis, &QPushButton::clicked, this, &TFOnderbrekingen::WisClick);
    nav->addWidget(Nieuw);
    nav->addWidget(Opslaan);
    nav->addWidget(Wis);
    form->addRow(nav);
    Startdatum = new QDateEdit(this);
    Einddatum = new QDateEdit(this);
    for (QDateEdit *d : {Startdatum, Einddatum}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    Reden = new QLineEdit(this);
    Referentie = new QLineEdit(this);
    for (QLineEdit *e : {Reden, Referentie}) {
        e->setMaxLength(40);
        e->setToolTip(QStringLiteral("Reden van de onderbreking kan vooraf worden gegaan met een # teken"));
    }
    form->addRow(QStringLiteral("Startdatum"), Startdatum);
    form->addRow(QStringLiteral("Einddatum"), Einddatum);
    form->addRow(QStringLiteral("Reden onderbreking"), Reden);
    form->addRow(QStringLiteral("Referentie"), Referentie);
    body->addWidget(page, 1);
    outer->addLayout(body, 1);
    voortgang = new WalkProgress(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(voortgang->bar, 1);
    bottom->addWidget(voortgang->cancel);
    outer->addLayout(bottom);
    Openen();
}

void TFOnderbrekingen::Openen()
{
    m_rows = interruptions(m_db, m_reiziger, m_company);
    const QSignalBlocker block(Lijst);
    Lijst->clear();
    for (const Interruption &i : m_rows)
        Lijst->addItem(i.ond_start.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("   ") +
                       i.ond_einde.toString(QStringLiteral("dd-MM-yyyy")));
    if (m_rows.isEmpty()) {
        NieuwClick();
    } else {
        Lijst->setCurrentRow(0);
        show(m_rows.first());
    }
}

Interruption TFOnderbrekingen::shown() const
{
    Interruption i = m_current;
    i.ond_start = Startdatum->date();
    i.ond_einde = Einddatum->date();
    i.ond_reden = Reden->text();
    i.ond_referentie = Referentie->text();
    return i;
}

void TFOnderbrekingen::show(const Interruption &i)
{
    m_current = i;
    Startdatum->setDate(i.ond_start);
    Einddatum->setDate(i.ond_einde);
    Reden->setText(i.ond_reden);
    Referentie->setText(i.ond_referentie);
}

void TFOnderbrekingen::NieuwClick() { show(newInterruption(m_reiziger, m_company, QDate::currentDate())); }

bool TFOnderbrekingen::OpslaanClick()
{
    Interruption i = shown();
    if (const QString refusal = interruptionRefusal(i); !refusal.isEmpty()) {
        platform::warning(this, refusal);
        return false;
    }
    try {
        const int id = saveInterruption(m_db, i, m_company);
        Openen();
        for (int r = 0; r < m_rows.size(); ++r)
            if (m_rows[r].ond_id == id)
                Lijst->setCurrentRow(r);
        return true;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
}

void TFOnderbrekingen::WisClick()
{
    if (m_current.ond_id == 0)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze onderbreking te verwijderen?"),
                            QStringLiteral("Verwijderen gegevens")))
        return;
    deleteInterruption(m_db, m_current.ond_id, m_company);
    Openen();
}

void TFOnderbrekingen::ZoekenClick()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (int r = 0; r < m_rows.size(); ++r)
        rows.append({m_rows[r].ond_start.toString(QStringLiteral("dd-MM-yyyy")), {{QStringLiteral("rij"), r}}});
    const QVariantMap chosen = pickRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de startdatum in"), rows);
    if (chosen.contains(QStringLiteral("rij")))
        Lijst->setCurrentRow(chosen.value(QStringLiteral("rij")).toInt());
}

void TFOnderbrekingen::BijwerkenClick()
{
    if (platform::askYesNo(this, QStringLiteral("Ritten bijwerken met deze opmerking?"),
                           QStringLiteral("Bijwerken van de ritten"))) {
        try {
            // A refusal is told and, as after any answer, the dialog closes.
            const WalkResult r = updateInterruptedRides(m_db, m_company, shown());
            if (!r.refusal.isEmpty())
                platform::warning(this, r.refusal);
        } catch (...) {
            platform::handleException(this);
        }
    }
    accept();
}

void TFOnderbrekingen::VerwijderenClick()
{
    if (platform::askYesNo(this, QStringLiteral("Ritten verwijderen binnen deze periode?"),
                           QStringLiteral("Verwijderen van de ritten"))) {
        try {
            const WalkResult r = deleteInterruptedRides(m_db, m_company, m_user, shown(), voortgang->progress());
            voortgang->reset();
            if (!r.refusal.isEmpty())
                platform::warning(this, r.refusal);
            else if (r.cancelled)
                return;   // nothing was deleted; the dialog stays for another try
        } catch (...) {
            voortgang->reset();
            platform::handleException(this);
        }
    }
    accept();
}

// ---- removal from all transport ----------------------------------------------------------------

TFOverleden::TFOverleden(platform::Db &db, int company, int user, int reiziger, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_user(user), m_reiziger(reiziger)
{
    setWindowTitle(QStringLiteral("Verwijderen van een reiziger uit alle vervoersvormen"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    const QString name = m_db.scalar(QStringLiteral("select rei_zoeknaam from reizigers where rei_id = :id"),
                                     {{QStringLiteral(":id"), reiziger}})
                             .toString();
    top->addWidget(new QLabel(name, this), 1);
    top->addWidget(platform::copyBasislogo(this));
    outer->addLayout(top);
    const char *const headings[] = {"Actuele planning", "Noteerritten", "Groepsvervoer"};
    const char *const captions[] = {"Alle routes in de planning opheffen waarin deze reiziger aanwezig is",
                                    "Alle openstaande ritten verwijderen", "Alle noteerritten uitschakelen",
                                    "Verwijderen uit alle groepsvervoer routes",
                                    "Alle routes waarin deze reiziger aanwezig was als hernormeren plaatsen",
                                    "Alle routes uitschakelen waarin deze reiziger aanwezig is"};
    const int group[] = {0, 0, 1, 2, 2, 2};
    QVBoxLayout *boxes[3] = {};
    for (int g = 0; g < 3; ++g) {
        auto *box = new QGroupBox(QString::fromUtf8(headings[g]), this);
        boxes[g] = new QVBoxLayout(box);
        outer->addWidget(box);
    }
    for (int i = 0; i < 6; ++i) {
        Vlag[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        Vlag[i]->setChecked(true);
        boxes[group[i]]->addWidget(Vlag[i]);
    }
    Vlag[0]->setEnabled(false);
    auto *bottom = new QHBoxLayout;
    ActiesUitvoeren = new QPushButton(QStringLiteral("ACTIES UITVOEREN"), this);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(ActiesUitvoeren, &QPushButton::clicked, this, &TFOverleden::ActiesUitvoerenClick);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(ActiesUitvoeren);
    bottom->addStretch();
    bottom->addWidget(Sluiten);
    outer->addLayout(bottom);
}

void TFOverleden::ActiesUitvoerenClick()
{
    RemovalFlags f;
    f.openRides = Vlag[1]->isChecked();
    f.standingRides = Vlag[2]->isChecked();
    f.groupRoutes = Vlag[3]->isChecked();
    f.renorm = Vlag[4]->isChecked();
    f.groupRoutesOff = Vlag[5]->isChecked();
    // Nothing is done in part: while the base routes of group transport are not there, their
    // actions are refused before any other runs, and the dialog stays open to untick them.
    if ((f.groupRoutes || f.renorm || f.groupRoutesOff) && !platform::hasProcedure(QStringLiteral("PROC_OVERLEDEN_BASISROUTES")))
        return void(platform::serviceNotAvailable(this, QStringLiteral("groepsvervoer routes per reiziger")));
    try {
        removeFromAllTransport(m_db, m_company, m_user, m_reiziger, f);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Verwijderen debiteur"),
                              QStringLiteral("Alle acties werden uitgevoerd in de database"));
    accept();
}

} // namespace rideadmin
