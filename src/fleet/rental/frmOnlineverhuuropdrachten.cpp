#include "frmOnlineverhuuropdrachten.h"

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<fleet::TFOnlineverhuuropdrachten> FOnlineverhuuropdrachten;

namespace fleet {

namespace {
const QStringList kOnlineStates{QStringLiteral("In behandeling"), QStringLiteral("Gereserveerd"),
                                QStringLiteral("Afgehandeld"), QStringLiteral("Verwijderd")};
} // namespace

QString onlineRequestStatus(int status) { return kOnlineStates.value(status); }

std::optional<int> onlineFilterStatus(const QString &item)
{
    // "In behandeling" shows the requests in that state (0), as its caption says.
    if (item == QLatin1String("In behandeling"))
        return 0;
    if (item == QLatin1String("Afgehandeld"))
        return 2;
    if (item == QLatin1String("Verwijderd"))
        return 3;
    return std::nullopt;
}

OnlineRequestList::OnlineRequestList(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("verhuuronline"), QStringLiteral("veo_id"), QString(), QStringLiteral("veo_tijdstip_ophalen, veo_id")},
                      0, QStringLiteral("Online verhuuropdrachten"),
                      {.window = false, .insert = false, .remove = false, .askBeforeDelete = false, .search = false}, parent),
      m_company(company)
{
    using platform::FieldSpec;
    addField(platform::field(FieldSpec::DateTime, "veo_registratie", "Registratiedatum"));
    addField(platform::field(FieldSpec::DateTime, "veo_tijdstip_ophalen", "Ophalen"));
    addField(platform::field(FieldSpec::DateTime, "veo_tijdstip_inleveren", "Inleveren"));
    addField(platform::field(FieldSpec::Text, "veo_ophaaladres", "Ophaaladres", 100));
    addField(platform::field(FieldSpec::Text, "veo_inleveradres", "Inleveradres", 100));
    addField(platform::field(FieldSpec::Text, "veo_soortvervoer", "Soort wagen", 50));
    addField(platform::field(FieldSpec::Text, "veo_afdeling", "Afdeling", 50));
    addField(platform::field(FieldSpec::Text, "veo_contactpersoon", "Contactpersoon", 50));
    addField(platform::field(FieldSpec::Text, "veo_telefoonnummer", "Telefoonnummer", 50));
    addField(platform::field(FieldSpec::Text, "veo_emailadres", "Emailadres", 100));
    QList<QPair<QVariant, QString>> states;
    for (int i = 0; i < kOnlineStates.size(); ++i)
        states.append({i, kOnlineStates[i]});
    addField(platform::choice(QStringLiteral("veo_status"), QStringLiteral("Status van de opdracht"), states));
    setColumns({{QStringLiteral("veo_registratie"), QStringLiteral("Registratiedatum"), {}},
                {QStringLiteral("veo_tijdstip_ophalen"), QStringLiteral("Ophalen"), {}},
                {QStringLiteral("veo_tijdstip_inleveren"), QStringLiteral("Inleveren"), {}},
                {QStringLiteral("veo_soortvervoer"), QStringLiteral("Soort wagen"), {}},
                {QStringLiteral("veo_contactpersoon"), QStringLiteral("Contactpersoon"), {}},
                {QStringLiteral("veo_status"), QStringLiteral("Status"),
                 [](const platform::RecordView &row) { return QVariant(onlineRequestStatus(row.value(QStringLiteral("veo_status")).toInt())); }}});
    setStatusFilter(std::nullopt);
}

void OnlineRequestList::setStatusFilter(std::optional<int> status)
{
    // The table has no company column: a request belongs to the company of its debtor. One the
    // customer entered without a debtor (none, or none the program knows) belongs to no company
    // yet and is listed for every company, so that the office can take it up.
    QString condition = QStringLiteral("(veo_rei_id in (select rei_id from reizigers where rei_bdr_id = :company)"
                                       " or not exists (select 1 from reizigers where rei_id = veo_rei_id))");
    QVariantMap binds{{QStringLiteral(":company"), m_company}};
    if (status) {
        condition += QStringLiteral(" and veo_status = :status");
        binds.insert(QStringLiteral(":status"), *status);
    }
    store().setFilter(condition, binds);
    Sluiten();
    Openen();
}

TFOnlineverhuuropdrachten::TFOnlineverhuuropdrachten(platform::Db &db, int company, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FOnlineverhuuropdrachten"));
    setWindowTitle(QStringLiteral("Online verhuuropdrachten"));
    auto *layout = new QVBoxLayout(this);
    Filter = new QComboBox(this);
    Filter->addItems({QStringLiteral("Alle gegevens"), QStringLiteral("In behandeling"), QStringLiteral("Afgehandeld"),
                      QStringLiteral("Verwijderd")});
    layout->addWidget(Filter);
    list = new OnlineRequestList(db, company, this);
    layout->addWidget(list, 1);
    connect(Filter, &QComboBox::currentTextChanged, this,
            [this](const QString &item) { list->setStatusFilter(onlineFilterStatus(item)); });
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    resize(1000, 600);
}

} // namespace fleet
