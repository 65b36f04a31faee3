#include "frmAchmeaErrors.h"

#include "services.h"

#include <shell/services.h>

#include <platform/prompts.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

QPointer<webservices::TFAchmeaErrors> FAchmeaErrors;

namespace webservices {

namespace {

const QString kOwner = QStringLiteral("018");

} // namespace

QString TFAchmeaErrors::notUnlinkedText()
{
    return QStringLiteral("De rit werd niet ontkoppeld: Achmea heeft het verwijderen van de ritopdracht niet bevestigd");
}

TFAchmeaErrors::TFAchmeaErrors(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FAchmeaErrors"));
    setWindowTitle(QStringLiteral("Overzicht niet aangeboden Achmea ritten"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *status = new QGroupBox(QStringLiteral("Status administratie"), this);
    auto *statusLayout = new QHBoxLayout(status);
    Afgesloten = new QRadioButton(QStringLiteral("Afgesloten"), status);
    Openstaand = new QRadioButton(QStringLiteral("Openstaand"), status);
    Afgesloten->setChecked(true);
    statusLayout->addWidget(Afgesloten);
    statusLayout->addWidget(Openstaand);
    left->addWidget(status);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(this);
    Grid->setModel(m_model);
    left->addWidget(Grid);
    layout->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const char *caption, const char *hint = nullptr) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        right->addWidget(b);
    };
    button(ToonRitten, "ToonRitten", "TOON RITTEN");
    button(BtnAanbieden, "BtnAanbieden", "AANBIEDEN BIJ ACHMEA");
    button(BtnWijzigen, "BtnWijzigen", "WIJZIGEN BIJ ACHMEA");
    button(BtnVerwijderen, "BtnVerwijderen", "VERWIJDEREN BIJ ACHMEA", "Geselecteerde ritnummer verwijderen bij Achmea");
    button(BtnRitopdracht, "BtnRitopdracht", "RITOPDRACHT WIJZIGEN");
    button(BtnTransacties, "BtnTransacties", "TRANSACTIES");
    button(BtnOntkoppelen, "BtnOntkoppelen", "ONTKOPPELEN", "Ontkoppelen als Achmea ritopdracht");
    button(BtnBetaalbaar, "BtnBetaalbaar", "BETAALBAAR STELLEN", "Deze rit administratief betaalbaar / uitgevoerd plaatsen");
    button(BtnVerwijderenNummer, "BtnVerwijderenNummer", "VERWIJDEREN BIJ ACHMEA", "Handmatig verwijderen van een ritnummer bij Achmea");
    right->addStretch();
    button(BtnSluit, "BtnSluit", "Sluiten");
    layout->addLayout(right);
    connect(ToonRitten, &QPushButton::clicked, this, &TFAchmeaErrors::Laden);
    connect(BtnAanbieden, &QPushButton::clicked, this, &TFAchmeaErrors::Aanbieden);
    connect(BtnWijzigen, &QPushButton::clicked, this, &TFAchmeaErrors::Wijzigen);
    connect(BtnVerwijderen, &QPushButton::clicked, this, &TFAchmeaErrors::Verwijderen);
    connect(BtnRitopdracht, &QPushButton::clicked, this, &TFAchmeaErrors::RitopdrachtWijzigen);
    connect(BtnTransacties, &QPushButton::clicked, this, &TFAchmeaErrors::Transacties);
    connect(BtnOntkoppelen, &QPushButton::clicked, this, &TFAchmeaErrors::Ontkoppelen);
    connect(BtnBetaalbaar, &QPushButton::clicked, this, &TFAchmeaErrors::BetaalbaarStellen);
    connect(BtnVerwijderenNummer, &QPushButton::clicked, this, &TFAchmeaErrors::VerwijderenNummer);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    Laden();
}

void TFAchmeaErrors::Laden()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select * from planning inner join reizigers on rei_id = pla_reiziger"
                                           " inner join machtigingen on mac_nummer = pla_machtiging"
                                           " where pla_bdr_id = :b and pla_eigenaar = :owner and pla_mut = :mutatie"
                                           " and pla_soortrit = 'S' and pla_retour_rbs <> 2 and pla_soortvervoer = 'Z'"
                                           " and pla_status <> 'D' order by pla_datumtijd"),
                            {{QStringLiteral(":b"), m_company}, {QStringLiteral(":owner"), kOwner},
                             {QStringLiteral(":mutatie"), Openstaand->isChecked() ? 1 : 0}});
    m_model->clear();
    m_rows.clear();
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (m_rows.isEmpty()) {
            QStringList headers;
            for (int c = 0; c < r.count(); ++c)
                headers << r.fieldName(c);
            m_model->setHorizontalHeaderLabels(headers);
        }
        QList<QStandardItem *> cells;
        for (int c = 0; c < r.count(); ++c)
            cells << new QStandardItem(r.value(c).toString());
        m_model->appendRow(cells);
        m_rows.append({r.value(QStringLiteral("pla_id")).toInt(), r.value(QStringLiteral("pla_eigenaar")).toString()});
    }
    if (m_model->rowCount() > 0)
        Grid->selectRow(0);
    BtnBetaalbaar->setEnabled(Afgesloten->isChecked());
}

int TFAchmeaErrors::rowCount() const
{
    return m_model->rowCount();
}

int TFAchmeaErrors::currentRide() const
{
    const int row = Grid->currentIndex().row();
    return row < 0 || row >= m_rows.size() ? 0 : m_rows[row].first;
}

QString TFAchmeaErrors::currentOwner() const
{
    const int row = Grid->currentIndex().row();
    return row < 0 || row >= m_rows.size() ? QString() : m_rows[row].second;
}

bool TFAchmeaErrors::moveToRide(int ride)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].first == ride) {
            Grid->selectRow(r);
            return true;
        }
    return false;
}

void TFAchmeaErrors::insurerAction(int task, const QString &question, const QString &caption, bool unlink)
{
    const int ride = currentRide();
    if (ride == 0 || currentOwner() != kOwner || !platform::askYesNo(this, question, caption, true))
        return;
    const bool done = offerRideToInsurer(this, task, ride);
    if (unlink) {
        // Unlinked only once the insurer took the cancellation: otherwise the insurer would keep a
        // trip that no ride of ours knows. Only this company's insurer ride.
        if (done)
            m_db.exec(QStringLiteral("update planning set pla_extern_ritnummer = 0, pla_extern = 0 where pla_id = :id"
                                     " and pla_bdr_id = :b and pla_eigenaar = :owner"),
                      {{QStringLiteral(":id"), ride}, {QStringLiteral(":b"), m_company}, {QStringLiteral(":owner"), kOwner}});
        else
            platform::warning(this, notUnlinkedText(), QStringLiteral("Achmea koppeling"));
    }
    Laden();
    moveToRide(ride);
}

void TFAchmeaErrors::Aanbieden()
{
    insurerAction(2, QStringLiteral("Wenst u de ritopdracht aan te maken bij Achmea?"), QStringLiteral("Achmea debiteur"), false);
}

void TFAchmeaErrors::Wijzigen()
{
    insurerAction(3, QStringLiteral("Wenst u de ritopdracht aan te passen bij Achmea?"), QStringLiteral("Achmea debiteur"), false);
}

void TFAchmeaErrors::Verwijderen()
{
    insurerAction(4, QStringLiteral("Wenst u de ritopdracht te verwijderen bij Achmea?"), QStringLiteral("Achmea debiteur"), false);
}

void TFAchmeaErrors::Ontkoppelen()
{
    insurerAction(4, QStringLiteral("Ritopdracht ontkoppelen als Achmea rit?"), QStringLiteral("Achmea koppeling"), true);
}

void TFAchmeaErrors::BetaalbaarStellen()
{
    const int ride = currentRide();
    if (ride == 0)
        return;
    m_db.exec(QStringLiteral("update planning set pla_retour_rbs = 1 where pla_id = :id and pla_bdr_id = :b and pla_eigenaar = :owner"),
              {{QStringLiteral(":id"), ride}, {QStringLiteral(":b"), m_company}, {QStringLiteral(":owner"), kOwner}});
}

void TFAchmeaErrors::VerwijderenNummer()
{
    const std::optional<QString> typed =
        platform::askText(this, QStringLiteral("Ritopdracht verwijderen"), QStringLiteral("Ritnummer: "));
    if (!typed)
        return;
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    const int number = digits.match(typed->trimmed()).captured().toInt();
    if (!platform::askYesNo(this, QStringLiteral("Ritopdracht %1 verwijderen bij Achmea?").arg(number),
                            QStringLiteral("Achmea debiteur"), true))
        return;
    offerRideToInsurer(this, 5, number);
}

void TFAchmeaErrors::RitopdrachtWijzigen()
{
    const int ride = currentRide();
    if (ride == 0)
        return;
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), this, ride);
    Laden();
    moveToRide(ride);
}

void TFAchmeaErrors::Transacties()
{
    const int ride = currentRide();
    if (ride != 0)
        shell::openWindow(shell::WindowIds::TransactiesPerRit, QStringLiteral("transacties per rit"), this, ride);
}

} // namespace webservices
