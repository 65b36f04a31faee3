#include "frmRitstaatExtras.h"

#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/rowchange.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFExtraActiviteiten> FExtraActiviteiten;

TFExtraActiviteiten::TFExtraActiviteiten(platform::Db &db, int company, int ritstaat, int status, const QDateTime &datum,
                                         QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_ritstaat(ritstaat), m_status(status), m_datum(datum)
{
    setWindowTitle(QStringLiteral("Onderhoud extra activiteiten"));
    auto *layout = new QVBoxLayout(this);
    Grid = new SheetGrid({QStringLiteral("Aanvang"), QStringLiteral("Einde"), QStringLiteral("Minuten"),
                          QStringLiteral("Omschrijving"), QStringLiteral("Telling")},
                         this);
    layout->addWidget(Grid, 1);
    auto *form = new QFormLayout;
    Aanvang = new QDateTimeEdit(this);
    Aanvang->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    Activiteit = new QComboBox(this);
    Omschrijving = new QLineEdit(this);
    Omschrijving->setMaxLength(40);
    Einde = new QDateTimeEdit(this);
    Einde->setDisplayFormat(QStringLiteral("dd-MM-yyyy hh:mm"));
    Minuten = new QSpinBox(this);
    Minuten->setRange(0, 24 * 60);
    form->addRow(QStringLiteral("Aanvang"), Aanvang);
    form->addRow(QStringLiteral("Artikel of dienst"), Activiteit);
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    form->addRow(QStringLiteral("Einde"), Einde);
    form->addRow(QStringLiteral("Minuten"), Minuten);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *nieuw = new QPushButton(QStringLiteral("Nieuw"), this);
    auto *opslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    BtnRecycle = new QPushButton(QStringLiteral("Verwijderen"), this);
    BtnRecycle->setToolTip(QStringLiteral("Verwijderen van deze activiteit"));
    auto *sluit = new QPushButton(QStringLiteral("Sluiten"), this);
    for (QPushButton *b : {nieuw, opslaan, BtnRecycle})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(sluit);
    layout->addLayout(buttons);
    connect(nieuw, &QPushButton::clicked, this, &TFExtraActiviteiten::Nieuw);
    connect(opslaan, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(BtnRecycle, &QPushButton::clicked, this, &TFExtraActiviteiten::Verwijderen);
    connect(sluit, &QPushButton::clicked, this, &QDialog::accept);
    connect(Activiteit, &QComboBox::activated, this, &TFExtraActiviteiten::chooseActivity);
    // The end always follows the start and the minutes.
    connect(Minuten, &QSpinBox::editingFinished, this, &TFExtraActiviteiten::followEnd);
    connect(Aanvang, &QDateTimeEdit::editingFinished, this, &TFExtraActiviteiten::followEnd);
    connect(Einde, &QDateTimeEdit::editingFinished, this, &TFExtraActiviteiten::followEnd);
    connect(Grid, &QTableWidget::itemSelectionChanged, this, &TFExtraActiviteiten::showRow);
    m_choices = bookableActivities(m_db);
    for (const ActivityChoice &c : m_choices)
        Activiteit->addItem(c.act_omschrijving, c.act_id);
    Activiteit->setCurrentIndex(-1);
    Openen();
    resize(640, 480);
}

TFExtraActiviteiten::~TFExtraActiviteiten()
{
    if (FExtraActiviteiten == this)
        FExtraActiviteiten = nullptr;
}

void TFExtraActiviteiten::Openen()
{
    m_rows = sheetActivities(m_db, m_company, m_ritstaat);
    Grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const SheetActivity &a = m_rows[r];
        Grid->setCell(r, 0, a.lea_aanvang.toString(QStringLiteral("hh:mm")), a.lea_id);
        Grid->setCell(r, 1, a.lea_einde.toString(QStringLiteral("hh:mm")));
        Grid->setCell(r, 2, QString::number(a.lea_minuten));
        Grid->setCell(r, 3, a.lea_omschrijving);
        Grid->setCell(r, 4, a.counted ? QStringLiteral("Ja") : QStringLiteral("Nee"));
    }
    BtnRecycle->setEnabled(!m_rows.isEmpty());
    if (!m_rows.isEmpty())
        Grid->selectRow(0);
    else
        Nieuw();
}

void TFExtraActiviteiten::showRow()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    const SheetActivity &a = m_rows[r];
    m_current = a.lea_id;
    Aanvang->setDateTime(a.lea_aanvang);
    Einde->setDateTime(a.lea_einde);
    Minuten->setValue(a.lea_minuten);
    Omschrijving->setText(a.lea_omschrijving);
    Activiteit->setCurrentIndex(Activiteit->findData(a.lea_act_id));
}

void TFExtraActiviteiten::Nieuw()
{
    if (m_status == 0) {
        platform::information(this, QStringLiteral("Tijdsverantwoording is reeds afgesloten"));
        return;
    }
    m_current = 0;
    Grid->clearSelection();
    Aanvang->setDateTime(m_datum);
    Einde->setDateTime(m_datum);
    Minuten->setValue(0);
    Omschrijving->clear();
    Activiteit->setCurrentIndex(-1);
}

void TFExtraActiviteiten::chooseActivity(int index)
{
    if (index < 0 || index >= m_choices.size())
        return;
    Omschrijving->setText(m_choices[index].act_omschrijving);
    Minuten->setValue(m_choices[index].act_normtijd);
    followEnd();
}

void TFExtraActiviteiten::followEnd() { Einde->setDateTime(activityEnd(Aanvang->dateTime(), Minuten->value())); }

bool TFExtraActiviteiten::Opslaan()
{
    if (m_status == 0) {
        platform::information(this, QStringLiteral("Tijdsverantwoording is reeds afgesloten"));
        return false;
    }
    SheetActivity a;
    a.lea_id = m_current;
    a.lea_act_id = Activiteit->currentData().toInt();
    a.lea_aanvang = Aanvang->dateTime();
    a.lea_minuten = Minuten->value();
    a.lea_omschrijving = Omschrijving->text();
    try {
        m_current = saveActivity({m_db, m_company, shell::session().userId()}, m_ritstaat, a);
    } catch (const SheetRefused &r) {
        platform::information(this, r.message());
        return false;
    }
    const int keep = m_current;
    Openen();
    Grid->selectKey(keep);
    return true;
}

void TFExtraActiviteiten::Verwijderen()
{
    const QVariant key = Grid->currentKey();
    if (!key.isValid()
        || !platform::askYesNo(this, QStringLiteral("Wenst u deze activiteit te verwijderen?"),
                               QStringLiteral("Verwijderen gegevens")))
        return;
    deleteActivity({m_db, m_company, shell::session().userId()}, m_ritstaat, key.toInt());
    Openen();
}

TFRitstaatToelichtingen::TFRitstaatToelichtingen(platform::Db &db, int company, int ritstaatnummer, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_ritstaat(ritstaatnummer)
{
    setWindowTitle(QStringLiteral("Ritstaat toelichtingen"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    Administratie = new QPlainTextEdit(pages);
    Online = new QPlainTextEdit(pages);
    pages->addTab(Administratie, QStringLiteral("Toelichtingen administratie"));
    pages->addTab(Online, QStringLiteral("Online toelichtingen"));
    layout->addWidget(pages, 1);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Sluiten"), this);
    auto *ok = new QPushButton(QStringLiteral("Opslaan en sluiten"), this);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { OpslaanEnSluiten(); });
    showRemarks();
    resize(560, 360);
}

void TFRitstaatToelichtingen::showRemarks()
{
    m_read = readRemarks(m_db, m_company, m_ritstaat).value_or(SheetRemarks{});
    Administratie->setPlainText(m_read.lsn_toelichting);
    Online->setPlainText(m_read.lsn_toelichting_online);
}

bool TFRitstaatToelichtingen::OpslaanEnSluiten()
{
    try {
        if (saveRemarks({m_db, m_company, shell::session().userId()}, m_ritstaat, m_read,
                        {Administratie->toPlainText(), Online->toPlainText()})
            == platform::RowCheck::Changed) {
            // Nothing was stored; what was typed stays unless the user reads the remarks again.
            if (platform::askReloadChanged(this))
                showRemarks();
            return false;
        }
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message());
        return false;
    }
    accept();
    return true;
}

TFTransactiesPerRitstaat::TFTransactiesPerRitstaat(platform::Db &db, int company, int ritstaat, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Overzicht transacties per ritstaat"));
    auto *layout = new QVBoxLayout(this);
    Grid = new SheetGrid({QStringLiteral("Datum"), QStringLiteral("Code"), QStringLiteral("Omschrijving"),
                          QStringLiteral("Opmerking"), QStringLiteral("Rit"), QStringLiteral("Wagen"),
                          QStringLiteral("Gebruiker")},
                         this);
    const QList<SheetTransaction> rows = sheetTransactions(db, company, ritstaat);
    Grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SheetTransaction &t = rows[r];
        Grid->setCell(r, 0, t.tra_datum.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
        Grid->setCell(r, 1, QString::number(t.tra_code));
        Grid->setCell(r, 2, t.tro_omschrijving);
        Grid->setCell(r, 3, t.tra_opmerking);
        Grid->setCell(r, 4, QString::number(t.tra_rit));
        Grid->setCell(r, 5, QString::number(t.wag_kavri));
        Grid->setCell(r, 6, t.who);
    }
    layout->addWidget(Grid, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 420);
}

} // namespace tripsheets
