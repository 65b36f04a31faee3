#include "frmSchoolVakanties.h"

#include "frmPlaceForm.h"
#include "placerules.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/wraprow.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<baseroutes::TFSchoolVakanties> FSchoolVakanties;

namespace baseroutes {

namespace {
using platform::FieldSpec;
using placetext::s;

QDate dateOf(const platform::DateTimeField *edit) { return edit->dateTime().date(); }

// The key of the list's current row, or 0.
int currentId(const QTableWidget *grid, const QList<int> &ids)
{
    const int row = grid->currentRow();
    return row >= 0 && row < ids.size() ? ids[row] : 0;
}

// Goes to the row of the key, or to the first row when it is not listed.
void locate(QTableWidget *grid, const QList<int> &ids, int key)
{
    if (ids.isEmpty())
        return;
    grid->setCurrentCell(std::max(0, int(ids.indexOf(key))), 0);
}

QWidget *listPanel(QWidget *parent, QTableWidget *grid, QProgressBar *progress)
{
    auto *panel = new QWidget(parent);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto *moves = new QHBoxLayout;
    platform::addListMoves(parent, moves, grid);
    v->addWidget(grid, 1);
    v->addLayout(moves);
    v->addWidget(progress);
    return panel;
}
} // namespace

TFSchoolVakanties::TFSchoolVakanties(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {s("vakanties"), s("vak_id"), s("vak_xmltag"), s("vak_start, vak_id")}, company, s("Vakanties"),
                      {.askBeforeDelete = false, .search = false}, parent),
      m_company(company)
{
    setObjectName(s("FSchoolVakanties"));
    auto *bar = new platform::WrapRow;
    const auto filter = [this, bar](QCheckBox *&check, QLineEdit *&edit, const char *name, const char *hint) {
        check = new QCheckBox(this);
        check->setObjectName(s("Filter") + QLatin1String(name));
        edit = new QLineEdit(this);
        edit->setObjectName(s("edt") + QLatin1String(name));
        edit->setPlaceholderText(QString::fromUtf8(hint));
        auto *go = new QPushButton(s("FILTEREN"), this);
        go->setObjectName(s("BtnFilter") + QLatin1String(name));
        connect(go, &QPushButton::clicked, this, &TFSchoolVakanties::Herladen);
        bar->addWidget(check);
        bar->addWidget(edit);
        bar->addWidget(go);
    };
    filter(FilterOpdrachtgever, edtOpdrachtgever, "Opdrachtgever", "Naam van de opdrachtgever");
    filter(FilterLocatie, edtLocatie, "Locatie", "Naam van de locatie");
    edtStart = new platform::DateTimeField(this);
    edtStart->setObjectName(s("edtStart"));
    edtEinde = new platform::DateTimeField(this);
    edtEinde->setObjectName(s("edtEinde"));
    for (platform::DateTimeField *d : {edtStart, edtEinde}) {
        d->setDisplayFormat(s("dd-MM-yyyy"));
        d->setFieldValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    connect(edtStart, &QDateTimeEdit::editingFinished, this, [this] {
        if (dateOf(edtStart) > dateOf(edtEinde))
            edtEinde->setFieldValue(edtStart->dateTime());
    });
    edtOmschrijving = new QLineEdit(this);
    edtOmschrijving->setObjectName(s("edtOmschrijving"));
    edtOmschrijving->setMaxLength(50);
    edtOmschrijving->setPlaceholderText(s("Voer de omschrijving vakantie in"));
    auto *add = new QToolButton(this);
    add->setObjectName(s("BtnToevoegen"));
    add->setText(s("Toevoegen"));
    add->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(add);
    menu->addAction(s("Toevoegen aan alle locaties geselecteerde opdrachtgever"), this,
                    &TFSchoolVakanties::ToevoegenOpdrachtgever);
    menu->addAction(s("Toevoegen aan alle locaties van alle opdrachtgevers"), this,
                    &TFSchoolVakanties::ToevoegenAlleOpdrachtgevers);
    add->setMenu(menu);
    bar->addWidget(new QLabel(s("Start"), this));
    bar->addWidget(edtStart);
    bar->addWidget(new QLabel(s("Einde"), this));
    bar->addWidget(edtEinde);
    bar->addWidget(new QLabel(s("Omschrijving"), this));
    bar->addWidget(edtOmschrijving);
    bar->addWidget(add);
    qobject_cast<QVBoxLayout *>(layout())->insertLayout(0, bar);

    Opdrachtgevers = new QTableWidget(this);
    Opdrachtgevers->setObjectName(s("Opdrachtgevers"));
    platform::setupListGrid(Opdrachtgevers, {s("Naam opdrachtgever")});
    Locaties = new QTableWidget(this);
    Locaties->setObjectName(s("Locaties"));
    platform::setupListGrid(Locaties, {s("Naam locatie")});
    VoortgangOpdrachtgevers = new QProgressBar(this);
    VoortgangLocaties = new QProgressBar(this);
    auto *body = qobject_cast<QSplitter *>(grid()->parentWidget());
    body->insertWidget(0, listPanel(this, Locaties, VoortgangLocaties));
    body->insertWidget(0, listPanel(this, Opdrachtgevers, VoortgangOpdrachtgevers));
    connect(Opdrachtgevers, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            readLocations();
    });
    connect(Locaties, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            readHolidays();
    });

    auto *settings = new QFormLayout;
    addField(platform::field(FieldSpec::Text, "vak_omschrijving", "Omschrijving", 50), settings);
    QWidget *start = addField(platform::field(FieldSpec::DateTime, "vak_start", "Startdatum"), settings);
    start->setToolTip(s("Aanvang vakantie"));
    addField(platform::field(FieldSpec::DateTime, "vak_einde", "Einddatum"), settings)->setToolTip(s("Einde vakantie"));
    addField(platform::choice(s("vak_actief"), s("Actief"), {{0, s("Nee")}, {1, s("Ja")}}), settings);
    connect(qobject_cast<QDateTimeEdit *>(start), &QDateTimeEdit::editingFinished, this, [this] {
        const QVariant from = platform::editorValue(editor(s("vak_start")));
        if (from.toDateTime().date() > platform::editorValue(editor(s("vak_einde"))).toDateTime().date())
            platform::setEditorValue(editor(s("vak_einde")), from);
    });
    auto *page = new QWidget(this);
    page->setLayout(settings);
    sideLayout()->insertWidget(0, new QLabel(s("Instellingen"), this));
    sideLayout()->insertWidget(1, page);
    setColumns({{s("vak_omschrijving"), s("Omschrijving"), {}},
                {s("vak_start"), s("Start"),
                 [](const platform::RecordView &r) { return r.value(s("vak_start")).toDateTime().toString(s("dd-MM-yy")); }},
                {s("vak_einde"), s("Einde"),
                 [](const platform::RecordView &r) { return r.value(s("vak_einde")).toDateTime().toString(s("dd-MM-yy")); }}});
    Herladen();
}

void TFSchoolVakanties::Herladen()
{
    if (const int client = currentId(Opdrachtgevers, m_clients))
        xopd = client;
    if (const int location = currentId(Locaties, m_locations))
        xloc = location;
    if (currentKey().isValid())
        xvak = currentKey().toInt();
    readClients();
}

void TFSchoolVakanties::readClients()
{
    try {
        const platform::RecordSet rows = holidayClients(
            m_db, m_company, FilterOpdrachtgever->isChecked() ? edtOpdrachtgever->text() : QString());
        const QSignalBlocker hold(Opdrachtgevers);
        m_clients.clear();
        for (int r = 0; r < rows.rows.size(); ++r)
            m_clients << rows.value(r, s("opd_id")).toInt();
        fillList(Opdrachtgevers, rows, {s("opd_naam")});
        locate(Opdrachtgevers, m_clients, xopd);
    } catch (...) {
        platform::handleException(this);
    }
    readLocations();
}

void TFSchoolVakanties::readLocations()
{
    try {
        const int client = currentId(Opdrachtgevers, m_clients);
        if (client != 0)
            xopd = client;
        const platform::RecordSet rows =
            holidayLocations(m_db, m_company, client, FilterLocatie->isChecked() ? edtLocatie->text() : QString());
        const QSignalBlocker hold(Locaties);
        m_locations.clear();
        for (int r = 0; r < rows.rows.size(); ++r)
            m_locations << rows.value(r, s("sch_id")).toInt();
        Locaties->setRowCount(0);
        Locaties->setRowCount(int(rows.rows.size()));
        for (int r = 0; r < rows.rows.size(); ++r)
            Locaties->setItem(r, 0, platform::gridCell(rows.value(r, s("sch_naam")).toString().trimmed() + QLatin1Char(' ')
                                                       + rows.value(r, s("sch_stad")).toString()));
        locate(Locaties, m_locations, xloc);
    } catch (...) {
        platform::handleException(this);
    }
    readHolidays();
}

void TFSchoolVakanties::readHolidays()
{
    const int location = currentId(Locaties, m_locations);
    xloc = location;
    store().setFilter(s("vak_sch_id = :sch"), {{s(":sch"), location}});
    Openen();
    if (xvak != 0)
        locateKey(xvak);
}

QVariantMap TFSchoolVakanties::newRow() const { return newHolidayRow(m_company, xloc, QDate::currentDate()); }

QVariant TFSchoolVakanties::storeRow(const QVariantMap &row, const QVariant &key)
{
    const QVariant stored = MaintenanceForm::storeRow(row, key);
    xvak = stored.toInt();
    return stored;
}

bool TFSchoolVakanties::askBulk()
{
    if (const std::optional<platform::StoreRefusal> refused =
            bulkHolidayRefusal(edtOmschrijving->text(), dateOf(edtStart), dateOf(edtEinde))) {
        platform::warning(this, refused->text, refused->caption);
        return false;
    }
    return platform::askYesNo(this, kAddHolidayQuestion, s("Aanpassen vakanties"));
}

void TFSchoolVakanties::addToListedLocations()
{
    VoortgangLocaties->setRange(0, int(m_locations.size()));
    VoortgangLocaties->setValue(0);
    for (int i = 0; i < m_locations.size(); ++i) {
        VoortgangLocaties->setValue(i + 1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        addHoliday(m_db, m_company, m_locations[i], edtOmschrijving->text(), dateOf(edtStart), dateOf(edtEinde));
    }
}

void TFSchoolVakanties::ToevoegenOpdrachtgever()
{
    if (!askBulk())
        return;
    // Each row is stored on its own: an error ends the action, the rows before it stay.
    try {
        addToListedLocations();
    } catch (...) {
        platform::handleException(this);
    }
    Herladen();
    if (!m_locations.isEmpty())
        Locaties->setCurrentCell(0, 0);
}

void TFSchoolVakanties::ToevoegenAlleOpdrachtgevers()
{
    if (!askBulk())
        return;
    try {
        VoortgangOpdrachtgevers->setRange(0, int(m_clients.size()));
        for (int c = 0; c < m_clients.size(); ++c) {
            VoortgangOpdrachtgevers->setValue(c + 1);
            Opdrachtgevers->setCurrentCell(c, 0);   // the location list follows the client
            addToListedLocations();
        }
    } catch (...) {
        platform::handleException(this);
    }
    VoortgangOpdrachtgevers->setValue(0);
    VoortgangLocaties->setValue(0);
    Herladen();
    if (!m_clients.isEmpty())
        Opdrachtgevers->setCurrentCell(0, 0);
}

} // namespace baseroutes
