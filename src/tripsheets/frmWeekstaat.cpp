#include "frmWeekstaat.h"

#include "frmRitstaatRapporten.h"
#include "sheetgrid.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/procedures.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tripsheets {

namespace {

QString euro(double v) { return QLocale(QLocale::Dutch).toString(v, 'f', 2); }

void fillCombo(QComboBox *box, const QList<platform::LookupItem> &items, int current)
{
    box->addItem(QString(), 0);
    for (const platform::LookupItem &i : items)
        box->addItem(i.text, i.key);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

} // namespace

TFWeekstaatMutatie::TFWeekstaatMutatie(platform::Db &db, int company, int ID, int chauffeur, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Onderhoud weekstaat"));
    if (ID != 0) {
        if (std::optional<WeekStatement> w = readWeekStatement(db, company, ID))
            m_statement = *w;
    } else {
        m_statement.wks_datum = QDateTime(QDate::currentDate(), QTime(0, 0));
        m_statement.wks_chf_id = chauffeur > 0 ? chauffeur : 0;
    }
    auto *layout = new QVBoxLayout(this);
    auto *head = new QFormLayout;
    auto withClear = [&](QComboBox *box) {
        auto *row = new QHBoxLayout;
        auto *x = new QPushButton(QStringLiteral("x"), this);
        connect(x, &QPushButton::clicked, box, [box] { box->setCurrentIndex(0); });
        row->addWidget(box, 1);
        row->addWidget(x);
        return row;
    };
    Wagen = new QComboBox(this);
    fillCombo(Wagen, platform::readLookup(db, QStringLiteral("select wag_id, wag_zoeker from wagens where wag_bdr_id = :c"
                                                             " and wag_actief = 1 order by wag_zoeker"),
                                          {{QStringLiteral(":c"), company}}),
              m_statement.wks_wag_id);
    Chauffeur = new QComboBox(this);
    fillCombo(Chauffeur, platform::readLookup(db, QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c"
                                                                 " and chf_actief = 1 order by chf_zoeknaam"),
                                              {{QStringLiteral(":c"), company}}),
              m_statement.wks_chf_id);
    Subcentrale = new QComboBox(this);
    fillCombo(Subcentrale, platform::readLookup(db, QStringLiteral("select sub_id, sub_omschrijving from subcentrales"
                                                                   " where sub_bdr_id = :c and sub_actief = 1 order by sub_omschrijving"),
                                                {{QStringLiteral(":c"), company}}),
              m_statement.wks_sub_id);
    head->addRow(QStringLiteral("Wagen:"), withClear(Wagen));
    head->addRow(QStringLiteral("Chauffeur:"), withClear(Chauffeur));
    head->addRow(QStringLiteral("Subcentrale:"), withClear(Subcentrale));
    auto km = [this](double v) {
        auto *s = new QDoubleSpinBox(this);
        s->setRange(0, 99999999);
        s->setDecimals(2);
        s->setValue(v);
        return s;
    };
    KmBegin = km(m_statement.wks_km_start);
    KmEinde = km(m_statement.wks_km_einde);
    head->addRow(QStringLiteral("KM begin week:"), KmBegin);
    head->addRow(QStringLiteral("KM einde week:"), KmEinde);
    Datum = new QDateEdit(m_statement.wks_datum.date(), this);
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    Weeknummer = new QLabel(this);
    head->addRow(QStringLiteral("Datum:"), Datum);
    head->addRow(QStringLiteral("Weeknummer"), Weeknummer);
    Factuurnummer = new QSpinBox(this);
    Factuurnummer->setRange(0, 999999999);
    Factuurnummer->setValue(m_statement.wks_factuurnummer);
    Factuurnummer->setToolTip(QStringLiteral("Voer factuurnummer centrale of chauffeur in"));
    head->addRow(QStringLiteral("Factuurnummer:"), Factuurnummer);
    layout->addLayout(head);

    // The account captions are the active company's.
    const QVariant rek1 = db.scalar(QStringLiteral("select con_por_rek1 from constanten where con_bdr_id = :c"),
                                    {{QStringLiteral(":c"), company}});
    const QVariant rek2 = db.scalar(QStringLiteral("select con_por_rek2 from constanten where con_bdr_id = :c"),
                                    {{QStringLiteral(":c"), company}});
    const QStringList captions = {QStringLiteral("Bezet"),  QStringLiteral("Onbezet"),
                                  QStringLiteral("Ritten"), QStringLiteral("Contant"),
                                  rek1.toString().isEmpty() ? QStringLiteral("Rek 1") : rek1.toString(),
                                  rek2.toString().isEmpty() ? QStringLiteral("Rek 2") : rek2.toString(),
                                  QStringLiteral("Uber"),   QStringLiteral("Rekening"),
                                  QStringLiteral("Kas"),    QStringLiteral("Wassen")};
    static const char *const dayNames[] = {"Maandag:", "Dinsdag:", "Woensdag:", "Donderdag:", "Vrijdag:", "Zaterdag:", "Zondag:"};
    auto *grid = new QGridLayout;
    // Kilometres: occupied, unoccupied, total; then the turnover and fuel columns.
    const int gridColumn[10] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int f = 0; f < 10; ++f)
        grid->addWidget(new QLabel(captions[f], this), 0, gridColumn[f]);
    grid->addWidget(new QLabel(QStringLiteral("Totaal"), this), 0, 3);
    for (int d = 0; d < 7; ++d) {
        grid->addWidget(new QLabel(QString::fromUtf8(dayNames[d]), this), d + 1, 0);
        for (int f = 0; f < 10; ++f) {
            auto *cell = new QDoubleSpinBox(this);
            cell->setRange(0, 9999999);
            cell->setDecimals(f == 2 ? 0 : 2);
            cell->setValue(m_statement.days[f][d]);
            connect(cell, &QDoubleSpinBox::valueChanged, this, &TFWeekstaatMutatie::recount);
            Cell[f][d] = cell;
            grid->addWidget(cell, d + 1, gridColumn[f]);
        }
        KmTotaal[d] = new QLabel(this);
        grid->addWidget(KmTotaal[d], d + 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Totaal:"), this), 8, 0);
    for (int f = 0; f < 10; ++f) {
        Totaal[f] = new QLabel(this);
        grid->addWidget(Totaal[f], 8, gridColumn[f]);
    }
    KmTotaal[7] = new QLabel(this);
    grid->addWidget(KmTotaal[7], 8, 3);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Opslaan en afsluiten"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { OpslaanEnAfsluiten(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Datum, &QDateEdit::dateChanged, this, &TFWeekstaatMutatie::recount);
    recount();
}

WeekStatement TFWeekstaatMutatie::current() const
{
    WeekStatement w = m_statement;
    w.wks_wag_id = Wagen->currentData().toInt();
    w.wks_chf_id = Chauffeur->currentData().toInt();
    w.wks_sub_id = Subcentrale->currentData().toInt();
    w.wks_km_start = KmBegin->value();
    w.wks_km_einde = KmEinde->value();
    w.wks_datum = QDateTime(Datum->date(), QTime(0, 0));
    w.wks_factuurnummer = Factuurnummer->value();
    for (int f = 0; f < 10; ++f)
        for (int d = 0; d < 7; ++d)
            w.days[f][d] = Cell[f][d]->value();
    return w;
}

void TFWeekstaatMutatie::recount()
{
    const WeekStatement w = current();
    for (int f = 0; f < 10; ++f)
        Totaal[f]->setText(f == 2 ? QString::number(int(w.total(f))) : euro(w.total(f)));
    for (int d = 0; d < 7; ++d)
        KmTotaal[d]->setText(euro(w.kmTotal(d)));
    KmTotaal[7]->setText(euro(w.total(0) + w.total(1)));
    Weeknummer->setText(QString::number(w.week()));
}

bool TFWeekstaatMutatie::OpslaanEnAfsluiten()
{
    try {
        savedId = saveWeekStatement(m_db, m_company, current());
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message(), QStringLiteral("Controle gegevens"));
        return false;
    }
    accept();
    return true;
}

TFWeekstaat::TFWeekstaat(platform::Db &db, int company, int chauffeur, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_chauffeur(chauffeur)
{
    setWindowTitle(QStringLiteral("Weekstaat chauffeur"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto button = [&](const QString &text, void (TFWeekstaat::*slot)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, [this, slot] {
            try {
                (this->*slot)();
            } catch (...) {
                platform::handleException(this);
            }
        });
        tools->addWidget(b);
        return b;
    };
    button(QStringLiteral("Toevoegen"), &TFWeekstaat::Toevoegen);
    BtnWijzigen = button(QStringLiteral("Wijzigen"), &TFWeekstaat::Wijzigen);
    BtnVerwijder = button(QStringLiteral("Verwijder"), &TFWeekstaat::Verwijder);
    BtnFactuur = button(QStringLiteral("Interne factuur aanmaken"), &TFWeekstaat::InterneFactuur);
    BtnAfdrukken = button(QStringLiteral("Afdrukken weekstaat"), &TFWeekstaat::AfdrukkenWeekstaat);
    BtnVerrekenblad = new QPushButton(QStringLiteral("Afdrukken verrekenblad"), this);
    connect(BtnVerrekenblad, &QPushButton::clicked, this, [this] { AfdrukkenLayout(false); });
    tools->addWidget(BtnVerrekenblad);
    BtnSubcentrale = new QPushButton(QStringLiteral("Afdrukken subcentrale factuur"), this);
    connect(BtnSubcentrale, &QPushButton::clicked, this, [this] { AfdrukkenLayout(true); });
    tools->addWidget(BtnSubcentrale);
    tools->addStretch();
    auto *close = new QPushButton(QStringLiteral("Overzicht afsluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    tools->addWidget(close);
    layout->addLayout(tools);
    Grid = new SheetGrid({QStringLiteral("Status"), QStringLiteral("Kenteken"), QStringLiteral("Wagen"), QStringLiteral("Week"),
                          QStringLiteral("KM start"), QStringLiteral("KM einde"), QStringLiteral("KM onbeladen"),
                          QStringLiteral("KM beladen"), QStringLiteral("Ritten"), QStringLiteral("Wassen"),
                          QStringLiteral("Brandstof"), QStringLiteral("Rekening"), QStringLiteral("Contant")},
                         this);
    layout->addWidget(Grid, 1);
    connect(Grid, &QTableWidget::itemSelectionChanged, this, &TFWeekstaat::enable);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { Wijzigen(); });
    Openen();
    resize(1000, 480);
}

void TFWeekstaat::Openen()
{
    const int keep = currentId();
    m_rows = weekStatements(m_db, m_company, m_chauffeur);
    Grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const WeekStatementRow &w = m_rows[r];
        const QStringList cells = {w.status(), w.wag_kenteken, QString::number(w.wag_kavri), QString::number(w.wks_week),
                                   euro(w.wks_km_start), euro(w.wks_km_einde), euro(w.wks_km_tot_onb), euro(w.wks_km_tot_bez),
                                   QString::number(w.wks_ritten_tot), euro(w.wks_was_tot), euro(w.wks_bra_tot),
                                   euro(w.wks_rek_tot), euro(w.wks_omz_tot)};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setCell(r, c, cells[c], c == 0 ? QVariant(w.wks_id) : QVariant());
    }
    if (!(keep && Grid->selectKey(keep)) && !m_rows.isEmpty())
        Grid->selectRow(0);
    enable();
}

int TFWeekstaat::currentId() const
{
    return Grid && !Grid->selectedItems().isEmpty() ? Grid->currentKey().toInt() : 0;
}

void TFWeekstaat::enable()
{
    const int id = currentId();
    for (QPushButton *b : {BtnWijzigen, BtnVerwijder, BtnAfdrukken, BtnVerrekenblad, BtnSubcentrale})
        b->setEnabled(id > 0);
    bool open = false;
    for (const WeekStatementRow &w : m_rows)
        if (w.wks_id == id)
            open = w.wks_mut_online == 1;
    BtnFactuur->setEnabled(open);
}

void TFWeekstaat::Toevoegen()
{
    TFWeekstaatMutatie dialog(m_db, m_company, 0, m_chauffeur, this);
    dialog.resize(size());
    dialog.exec();
    Openen();
    if (dialog.savedId)
        Grid->selectKey(dialog.savedId);
}

void TFWeekstaat::Wijzigen()
{
    const int id = currentId();
    if (!id)
        return;
    TFWeekstaatMutatie dialog(m_db, m_company, id, m_chauffeur, this);
    dialog.resize(size());
    dialog.exec();
    Openen();
}

void TFWeekstaat::Verwijder()
{
    const int id = currentId();
    if (!id || !platform::askYesNo(this, QStringLiteral("Wenst u deze weekstaat te verwijderen?"),
                                   QStringLiteral("Verwijderen gegevens")))
        return;
    deleteWeekStatement(m_db, m_company, id);   // a closed statement stays, without a message
    Openen();
}

void TFWeekstaat::InterneFactuur()
{
    const int id = currentId();
    if (!id || !platform::askYesNo(this, QStringLiteral("Wenst u de factuur aan te maken voor deze weekstaat?"),
                                   QStringLiteral("Controle"), true))
        return;
    // The internal invoice is the invoicing's procedure.
    if (!platform::hasProcedure(QStringLiteral("InvoegenWeekStaatOrder"))) {
        platform::serviceNotAvailable(this, QStringLiteral("Interne factuur van een weekstaat (facturatie)"));
        return;
    }
    const QVariantMap made = platform::callProcedure(m_db, QStringLiteral("InvoegenWeekStaatOrder"),
                                                     {{QStringLiteral("wks_id"), id}, {QStringLiteral("bedrijf"), m_company}})
                                 .toMap();
    Openen();
    if (const QString refusal = made.value(QStringLiteral("refusal")).toString(); !refusal.isEmpty())
        platform::warning(this, refusal);
}

void TFWeekstaat::AfdrukkenWeekstaat()
{
    using namespace platform::report;
    const int id = currentId();
    if (!id)
        return;
    Layout l;
    l.title = QStringLiteral("OVERZICHT WEEKSTAAT");
    Dataset d;
    d.name = QStringLiteral("Weekstaat");
    d.sql = QStringLiteral("select weekstaten.*, wag_kavri, chf_zoeknaam, sub_omschrijving from weekstaten"
                           " inner join wagens on wag_id = wks_wag_id inner join chauffeurs on chf_id = wks_chf_id"
                           " left join subcentrales on sub_id = wks_sub_id where wks_id = :ID and chf_bdr_id = :Bedrijf");
    d.parameters = {{QStringLiteral("ID"), QStringLiteral("integer"), id},
                    {QStringLiteral("Bedrijf"), QStringLiteral("integer"), m_company}};
    l.datasets.append(d);
    Band band;
    band.kind = BandKind::Detail;
    band.dataset = d.name;
    band.height = 150;
    band.elements = {textElement(0, 0, 120, QStringLiteral("OVERZICHT WEEKSTAAT"), true),
                     textElement(0, 8, 30, QStringLiteral("WEEK NR:")), reportField(32, 8, 30, QStringLiteral("wks_week")),
                     textElement(0, 14, 30, QStringLiteral("WAGEN:")), reportField(32, 14, 30, QStringLiteral("wag_kavri")),
                     textElement(0, 20, 30, QStringLiteral("CHAUFFEUR:")), reportField(32, 20, 80, QStringLiteral("chf_zoeknaam")),
                     textElement(0, 26, 30, QStringLiteral("BEDRIJF:")), reportField(32, 26, 80, QStringLiteral("sub_omschrijving"))};
    static const char *const days[] = {"MA", "DI", "WO", "DO", "VR", "ZA", "ZO"};
    static const char *const rows[][2] = {{"ONBEZET", "km_onb"}, {"BEZET", "km_bez"},   {"TOTAAL", "km_tot"},
                                          {"RITTEN", "ritten"},  {"CONTANT", "omz"},    {"REK 1", "rek_1"},
                                          {"REK 2", "rek_2"},    {"UBER", "rek_3"},     {"BRANDSTOF REK", "bra_rek"},
                                          {"BRANDSTOF KAS", "bra_kas"}, {"WASSEN", "was"}};
    for (int c = 0; c < 7; ++c)
        band.elements.append(textElement(40 + c * 20, 36, 18, QString::fromUtf8(days[c]), true));
    for (int r = 0; r < 11; ++r) {
        const double top = 44 + r * 8;
        band.elements.append(textElement(0, top, 38, QString::fromUtf8(rows[r][0])));
        for (int c = 0; c < 7; ++c)
            band.elements.append(reportField(40 + c * 20, top, 18,
                                       QStringLiteral("wks_%1_%2").arg(QLatin1String(rows[r][1]), QLatin1String(kWeekDays[c])),
                                       QStringLiteral("#0.00")));
    }
    l.bands = {band};
    ReportRun run(l, m_db);
    showPreview(run, this);
}

void TFWeekstaat::AfdrukkenLayout(bool subcentral)
{
    const int id = currentId();
    if (!id)
        return;
    const std::optional<WeekStatement> w = readWeekStatement(m_db, m_company, id);
    if (!w)
        return;
    shell::Host &host = shell::host();
    shell::ReportFields &f = host.reportFields();
    f.rap_weeknummer = w->week();
    f.rap_chauffeur = w->wks_chf_id;
    f.rap_type = shell::TZorvanRapport::Weekstaten;
    // The layout of the active company, or of the driver's sub-central.
    QString layout = subcentral
        ? m_db.scalar(QStringLiteral("select sub_faktuur_weekstaat from subcentrales inner join chauffeurs"
                                     " on chf_subcentrale = sub_id and chf_id = :d where sub_bdr_id = :c"),
                      {{QStringLiteral(":d"), w->wks_chf_id}, {QStringLiteral(":c"), m_company}}).toString()
        : m_db.scalar(QStringLiteral("select coalesce(bdr_weekstaat_layout, '') from bedrijven where bdr_id = :c"),
                      {{QStringLiteral(":c"), m_company}}).toString();
    const QString folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten"));
    if (!layout.isEmpty() && QDir::isRelativePath(layout))
        layout = QDir(folder).filePath(layout);
    if (layout.isEmpty() || !QFile::exists(layout))
        layout = platform::askOpenFile(this, QStringLiteral("Selecteer een rapport"), folder,
                                       QStringLiteral("Rapporten (*.qr3)"));
    if (!layout.isEmpty())
        host.DoShowInvoice(layout);
}

} // namespace tripsheets
