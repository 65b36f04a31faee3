#include "frmBegrafenisondernemers.h"

#include "editorset.h"
#include "funeralrules.h"
#include "planningboard.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::funeral::TFBegrafenisondernemers> FBegrafenisondernemers;

namespace orders::funeral {

TFBegrafenisondernemers::TFBegrafenisondernemers(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FBegrafenisondernemers"));
    setWindowTitle(QStringLiteral("Begrafenisondernemers per debiteur / opdrachtgever"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const char *name, const QString &hint, auto slot) {
        QPushButton *b = formButton(this, caption, name, hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnNieuw = tool(QStringLiteral("+"), "BtnNieuw", QStringLiteral("Nieuw"), &TFBegrafenisondernemers::Nieuw);
    BtnVerwijderen = tool(QStringLiteral("-"), "BtnVerwijderen", QStringLiteral("Verwijderen"), &TFBegrafenisondernemers::Verwijderen);
    BtnOpslaan = tool(QStringLiteral("Opslaan"), "BtnOpslaan", {}, &TFBegrafenisondernemers::Opslaan);
    BtnAnnuleren = tool(QStringLiteral("Annuleren"), "BtnAnnuleren", {}, &TFBegrafenisondernemers::Annuleren);
    BtnVernieuwen = tool(QStringLiteral("Vernieuwen"), "BtnVernieuwen", {}, [this] {
        Sluiten();
        Openen();
    });
    BtnZoeken = tool(QStringLiteral("Zoeken"), "BtnZoeken", {}, &TFBegrafenisondernemers::Zoeken);
    tools->addStretch();
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = tool(QStringLiteral("Sluiten"), "BtnSluit", {}, &QWidget::close);
    outer->addLayout(tools);

    auto *form = new QFormLayout;
    Debiteur = new platform::ValueCombo(this);
    Debiteur->setObjectName(QStringLiteral("bpr_rei_id"));
    platform::fillLookup(Debiteur, [this] {
        return platform::readLookup(m_db,
                                    QStringLiteral("select rei_id, rei_zoeknaam from reizigers where rei_bdr_id = :company"
                                                   " and rei_actief = 1 order by rei_zoeknaam, rei_id"),
                                    {{QStringLiteral(":company"), m_company}});
    });
    Ondernemer = new platform::ValueCombo(this);
    Ondernemer->setObjectName(QStringLiteral("bpr_vas_id"));
    platform::fillLookup(Ondernemer, [this] {
        QList<platform::LookupItem> items;
        for (const auto &[id, text] : funeralDirectors(m_db, m_company))
            items.append({id, text});
        return items;
    });
    form->addRow(QStringLiteral("Opdrachtgever / debiteur"), Debiteur);
    form->addRow(QStringLiteral("Begrafenisondernemer"), Ondernemer);
    outer->addLayout(form);

    Lijst = new QTableWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    setupGrid(Lijst, {QStringLiteral("Opdrachtgever / debiteur"), QStringLiteral("Begrafenisondernemer")});
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this] {
        m_inserting = false;
        showCurrent();
    });
    outer->addWidget(Lijst, 1);
    FBegrafenisondernemers = this;
    Openen();
}

void TFBegrafenisondernemers::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFBegrafenisondernemers::Dock() { m_docking->dock(); }

bool TFBegrafenisondernemers::Openen()
{
    try {
        m_rows = directorLinks(m_db, m_company);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    const QSignalBlocker quiet(Lijst);
    Lijst->setRowCount(0);
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        Lijst->setItem(r, 0, new QTableWidgetItem(rowText(m_rows[r], "rei_zoeknaam")));
        Lijst->setItem(r, 1, new QTableWidgetItem(rowText(m_rows[r], "vas_opmerking")));
    }
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    m_inserting = false;
    showCurrent();
    return false;
}

bool TFBegrafenisondernemers::Sluiten()
{
    m_rows.clear();
    Lijst->setRowCount(0);
    return false;
}

int TFBegrafenisondernemers::currentId() const
{
    const int r = Lijst->currentRow();
    return r >= 0 && r < m_rows.size() ? rowInt(m_rows[r], "bpr_id") : 0;
}

bool TFBegrafenisondernemers::locate(int bprId)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (rowInt(m_rows[r], "bpr_id") == bprId) {
            Lijst->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFBegrafenisondernemers::showCurrent()
{
    const int r = Lijst->currentRow();
    const QVariantMap row = !m_inserting && r >= 0 && r < m_rows.size() ? m_rows[r] : QVariantMap{};
    Debiteur->setValue(row.value(QStringLiteral("bpr_rei_id"), 0));
    Ondernemer->setValue(row.value(QStringLiteral("bpr_vas_id"), 0));
}

void TFBegrafenisondernemers::Nieuw()
{
    m_inserting = true;
    showCurrent();
}

bool TFBegrafenisondernemers::Opslaan()
{
    const int debtor = Debiteur->value().toInt();
    const int director = Ondernemer->value().toInt();
    if (debtor <= 0) {
        platform::checkFailed(this, QStringLiteral("Selecteer een opdrachtgever / debiteur"));
        return false;
    }
    if (director <= 0) {
        platform::checkFailed(this, QStringLiteral("Selecteer een begrafenisondernemer"));
        return false;
    }
    int id = 0;
    try {
        id = storeDirectorLink(m_db, m_inserting ? 0 : currentId(), debtor, director);
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    Sluiten();
    Openen();
    locate(id);
    return true;
}

void TFBegrafenisondernemers::Annuleren()
{
    m_inserting = false;
    showCurrent();
}

void TFBegrafenisondernemers::Verwijderen()
{
    if (m_inserting) {
        Annuleren();
        return;
    }
    const int id = currentId();
    if (id <= 0)
        return;
    try {
        deleteDirectorLink(m_db, id);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
}

void TFBegrafenisondernemers::Zoeken()
{
    const std::optional<QString> typed = platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"));
    if (!typed || typed->isEmpty())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        if (rowText(m_rows[r], "rei_zoeknaam").startsWith(*typed, Qt::CaseInsensitive)) {
            Lijst->setCurrentCell(r, 0);
            return;
        }
}

} // namespace orders::funeral
