#include "frmVektisDeclaraties.h"

#include "declarationstore.h"
#include "frmNieuweDeclaratieAanmaken.h"
#include "frmRetourInfo.h"
#include "ridecrediting.h"

#include <shell/host/commands.h>
#include <shell/host/docking.h>
#include <shell/host/windowids.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/maintenanceform.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<invoicing::declarations::TFVektisDeclaraties> FVektisDeclaraties;

namespace invoicing::declarations {

using platform::Decimal;

namespace {

const QStringList kMonths{QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                          QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                          QStringLiteral("Juli"),    QStringLiteral("Augustus"), QStringLiteral("September"),
                          QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};

// The ride list's column "Rit", where a chosen ride puts the cursor.
constexpr int kRideColumn = 5;

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The colour of a declaration's state: red a trial, yellow final, maroon a trial once exported,
// lime final and exported.
QColor stateColour(const Declaration &d)
{
    if (d.vk1_export == 1)
        return d.vk1_def == 1 ? QColor(0, 255, 0) : QColor(128, 0, 0);
    return d.vk1_def == 1 ? QColor(255, 255, 0) : QColor(255, 0, 0);
}

// A page of many fields scrolls, so the screen fits a small display.
QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

void setupGrid(QTableWidget *grid, const QStringList &columns)
{
    grid->setColumnCount(int(columns.size()));
    grid->setHorizontalHeaderLabels(columns);
    platform::keepColumnTitlesWhole(grid->horizontalHeader());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setAlternatingRowColors(true);
}

} // namespace

TFVektisDeclaraties::TFVektisDeclaraties(platform::Db &db, DeclarationScreenContext context, QWidget *parent)
    : QWidget(parent), m_db(db), m_context(std::move(context))
{
    setObjectName(QStringLiteral("FVektisDeclaraties"));
    setWindowTitle(QStringLiteral("Vektis declaraties"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    formateerSQL();
    Openen();
}

TFVektisDeclaraties::~TFVektisDeclaraties() = default;

void TFVektisDeclaraties::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [&tools, this](const QString &caption, const char *name, auto slot, const QString &hint = {}) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnZoeken = tool(QStringLiteral("Zoeken"), "BtnZoeken", &TFVektisDeclaraties::Zoeken);
    BtnVektis = tool(QStringLiteral("Vektis exportbestand"), "BtnVektis", &TFVektisDeclaraties::VektisBestandClick,
                     QStringLiteral("Vektis bestand aanmaken voor Vecozo"));
    BtnAchmea = tool(QStringLiteral("Achmea exportbestand"), "BtnAchmea", &TFVektisDeclaraties::RzToolButton5Click);
    BtnCSV = tool(QStringLiteral("Exporteren CSV"), "BtnCSV", &TFVektisDeclaraties::RzToolButton4Click,
                  QStringLiteral("Gegevens exporteren naar CSV Excel"));
    BtnRetour = tool(QStringLiteral("Vektis retourbestand"), "BtnRetour", &TFVektisDeclaraties::VektisRetourbestand);
    BtnBorderel = tool(QStringLiteral("Borderel"), "BtnAfdrukkenBorderel", &TFVektisDeclaraties::BtnAfdrukkenBorderelClick);
    tools->addStretch();
    outer->addLayout(tools);
    tools = new QHBoxLayout;
    BtnNieuw = tool(QStringLiteral("Nieuwe declaratie aanmaken"), "BtnNieuw", &TFVektisDeclaraties::NieuweDeclaratie);
    BtnVerwijderen = tool(QStringLiteral("Declaratie verwijderen"), "BtnVerwijderen",
                          &TFVektisDeclaraties::DeclaratieVerwijderen);
    BtnVernieuwen = tool(QStringLiteral("Vernieuwen"), "BtnVernieuwen", &TFVektisDeclaraties::SorteerMethodeClick);
    tools->addStretch();
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = tool(QStringLiteral("Sluiten"), "BtnSluit", &QWidget::close);
    outer->addLayout(tools);

    Jaren = new QTabBar(this);
    Jaren->setObjectName(QStringLiteral("Jaren"));
    const int thisYear = QDate::currentDate().year();
    m_years = declarationYears(m_db, m_context.company, thisYear);
    for (int y : m_years)
        Jaren->addTab(QString::number(y));
    Jaren->addTab(QStringLiteral("Alles"));
    Jaren->setCurrentIndex(int(m_years.indexOf(thisYear)));
    m_year = thisYear;
    Maanden = new QTabBar(this);
    Maanden->setObjectName(QStringLiteral("Maanden"));
    for (const QString &m : kMonths)
        Maanden->addTab(m);
    Maanden->addTab(QStringLiteral("Alles"));
    m_month = QDate::currentDate().month();
    Maanden->setCurrentIndex(m_month - 1);
    const auto periodChanged = [this] {
        if (m_filling)
            return;
        m_month = Maanden->currentIndex() < 12 ? Maanden->currentIndex() + 1 : 0;
        m_year = Jaren->currentIndex() < m_years.size() ? m_years.at(Jaren->currentIndex()) : 0;
        if (m_open) {
            Sluiten();
            formateerSQL();
            Openen();
        }
    };
    connect(Jaren, &QTabBar::currentChanged, this, periodChanged);
    connect(Maanden, &QTabBar::currentChanged, this, periodChanged);
    outer->addWidget(Jaren);
    outer->addWidget(Maanden);

    auto *split = new QSplitter(Qt::Vertical, this);
    auto *top = new QSplitter(Qt::Horizontal, split);
    Declaraties = new QTableWidget(top);
    Declaraties->setObjectName(QStringLiteral("Declaraties"));
    setupGrid(Declaraties, {QString(), QStringLiteral("Startdatum"), QStringLiteral("Einddatum"),
                            QStringLiteral("Factuurnummer"), QStringLiteral("Omschrijving"), QStringLiteral("Status")});
    connect(Declaraties, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            declarationChanged();
    });

    auto *pages = new QTabWidget(top);
    auto *settings = new QWidget(pages);
    auto *form = new QFormLayout(settings);
    Omschrijving = new QLineEdit(settings);
    Omschrijving->setObjectName(QStringLiteral("Omschrijving"));
    Omschrijving->setMaxLength(50);
    Referentienummer = new QLineEdit(settings);
    Referentienummer->setObjectName(QStringLiteral("Referentienummer"));
    Referentienummer->setMaxLength(12);
    Referentienummer->setToolTip(QStringLiteral("Factuurnummer of referentienummer Vecozo website"));
    Dagtekening = new QDateEdit(settings);
    Dagtekening->setObjectName(QStringLiteral("Dagtekening"));
    Dagtekening->setCalendarPopup(true);
    Dagtekening->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    auto *kind = new QWidget(settings);
    auto *kindLayout = new QVBoxLayout(kind);
    SoortBestand = new QButtonGroup(this);
    const QStringList kinds{QStringLiteral("Proefbestand (declaratie verwerken)"),
                            QStringLiteral("Definitief bestand (declaratie is verwerkt)")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto *radio = new QRadioButton(kinds[i], kind);
        SoortBestand->addButton(radio, i);
        kindLayout->addWidget(radio);
    }
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    form->addRow(QStringLiteral("Referentienummer"), Referentienummer);
    auto *target = new QLabel(settings);
    target->setObjectName(QStringLiteral("Doelbestand"));
    form->addRow(QStringLiteral("Naam doelbestand"), target);
    form->addRow(QStringLiteral("Dagtekening factuur"), Dagtekening);
    auto *amount = new QLabel(settings);
    form->addRow(QStringLiteral("Declaratiebedrag"), amount);
    form->addRow(QStringLiteral("Soort bestand"), kind);
    auto *post = new QHBoxLayout;
    BtnPost = new QPushButton(QStringLiteral("Opslaan"), settings);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnCancel = new QPushButton(QStringLiteral("Annuleren"), settings);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnPost, &QPushButton::clicked, this, &TFVektisDeclaraties::Post);
    connect(BtnCancel, &QPushButton::clicked, this, &TFVektisDeclaraties::Cancel);
    post->addWidget(BtnPost);
    post->addWidget(BtnCancel);
    BtnDeclaratieCrediteren = new QPushButton(QStringLiteral("Declaratie crediteren"), settings);
    BtnDeclaratieCrediteren->setObjectName(QStringLiteral("BtnDeclaratieCrediteren"));
    connect(BtnDeclaratieCrediteren, &QPushButton::clicked, this, &TFVektisDeclaraties::DeclaratieCrediteren);
    BtnDeclaratieCrediterenKopie = new QPushButton(QStringLiteral("Declaratie crediteren + kopie"), settings);
    BtnDeclaratieCrediterenKopie->setObjectName(QStringLiteral("BtnDeclaratieCrediterenKopie"));
    connect(BtnDeclaratieCrediterenKopie, &QPushButton::clicked, this, &TFVektisDeclaraties::DeclaratieCrediteren);
    post->addWidget(BtnDeclaratieCrediteren);
    post->addWidget(BtnDeclaratieCrediterenKopie);
    form->addRow(post);
    pages->addTab(scrolled(settings, pages), QStringLiteral("Instellingen"));

    // Read-only pages: the declaration's header and its figures.
    const auto infoPage = [&](const QString &title, const QStringList &captions) {
        auto *page = new QWidget(pages);
        auto *columns = new QHBoxLayout(page);
        QFormLayout *f = nullptr;
        for (int i = 0; i < captions.size(); ++i) {
            if (i % 6 == 0)
                columns->addLayout(f = new QFormLayout);
            auto *l = new QLabel(page);
            l->setObjectName(captions[i]);
            f->addRow(captions[i], l);
            m_info.append(l);
        }
        pages->addTab(scrolled(page, pages), title);
    };
    m_info.append(target);
    m_info.append(amount);
    infoPage(QStringLiteral("Declaratie informatie"),
             {QStringLiteral("Periode"), QStringLiteral("Dagtekening"), QStringLiteral("Doelbestand"),
              QStringLiteral("Debiteur"), QStringLiteral("UZOVI nummer"), QStringLiteral("Factuurnummer declarant"),
              QStringLiteral("Praktijkcode"), QStringLiteral("Instellingscode"), QStringLiteral("Zorgverlenerscode"),
              QStringLiteral("BTW identificatienummer"), QStringLiteral("Vektis declaratie")});
    infoPage(QStringLiteral("Kengetallen"),
             {QStringLiteral("Records"), QStringLiteral("Prestaties"), QStringLiteral("Debiteuren"),
              QStringLiteral("Bedrag"), QStringLiteral("Export datum"), QStringLiteral("Datum indienen Vecozo")});
    auto *mail = new QWidget(pages);
    auto *mailLayout = new QVBoxLayout(mail);
    BtnVerzenden = new QPushButton(QStringLiteral("Verzenden van het bestand"), mail);
    BtnVerzenden->setObjectName(QStringLiteral("BtnVerzenden"));
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFVektisDeclaraties::BitBtn1Click);
    mailLayout->addWidget(BtnVerzenden);
    mailLayout->addStretch();
    pages->addTab(scrolled(mail, pages), QStringLiteral("E-mail verzenden"));

    auto *bottom = new QWidget(split);
    auto *bottomLayout = new QVBoxLayout(bottom);
    auto *rideTools = new QHBoxLayout;
    const auto rideTool = [&](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, bottom);
        b->setObjectName(QString::fromUtf8(name));
        connect(b, &QPushButton::clicked, this, slot);
        rideTools->addWidget(b);
        return b;
    };
    BtnDetails = rideTool(QStringLiteral("Details"), "BtnDetails", &TFVektisDeclaraties::Details);
    BtnCrediteren = rideTool(QStringLiteral("Crediteren"), "BtnCrediteren", &TFVektisDeclaraties::Crediteren);
    BtnCrediterenNieuw = rideTool(QStringLiteral("Crediteren + Nieuw"), "BtnCrediterenNieuw",
                                  &TFVektisDeclaraties::CrediterenNieuw);
    BtnNieuweRit = rideTool(QStringLiteral("Nieuwe rit"), "BtnNieuweRit", &TFVektisDeclaraties::NieuweRit);
    rideTools->addStretch();
    bottomLayout->addLayout(rideTools);
    Ritten = new QTableWidget(bottom);
    Ritten->setObjectName(QStringLiteral("Ritten"));
    setupGrid(Ritten, {QString(), QStringLiteral("W"), QStringLiteral("#"), QStringLiteral("V"),
                       QStringLiteral("Naam reiziger"), QStringLiteral("Rit"), QStringLiteral("Datum"),
                       QStringLiteral("Km/Prijs"), QStringLiteral("KM"), QStringLiteral("Netto"), QStringLiteral("BTW"),
                       QStringLiteral("Bruto"), QStringLiteral("BTW %"), QStringLiteral("Tijd"), QStringLiteral("Straat"),
                       QStringLiteral("Nr"), QStringLiteral("Postcode"), QStringLiteral("Plaats"),
                       QStringLiteral("Straat bestemming"), QStringLiteral("Nr"), QStringLiteral("Postcode"),
                       QStringLiteral("Plaats"), QStringLiteral("Opmerking"), QStringLiteral("Pers"), QStringLiteral("Rol"),
                       QStringLiteral("Wagen"), QStringLiteral("Chauffeur"), QStringLiteral("Rolstoel"),
                       QStringLiteral("Map"), QStringLiteral("Ritstaat"), QStringLiteral("TT"), QStringLiteral("TB"),
                       QStringLiteral("TV")});
    // White and cream rows; the selection yellow with black text.
    QPalette ridePalette = Ritten->palette();
    ridePalette.setColor(QPalette::Base, Qt::white);
    ridePalette.setColor(QPalette::AlternateBase, QColor(255, 251, 240));
    ridePalette.setColor(QPalette::Highlight, Qt::yellow);
    ridePalette.setColor(QPalette::HighlightedText, Qt::black);
    Ritten->setPalette(ridePalette);
    connect(Ritten, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            rideChanged();
    });
    connect(Ritten, &QTableWidget::cellDoubleClicked, this, &TFVektisDeclaraties::Details);
    auto *rideRow = new QHBoxLayout;
    rideRow->addWidget(Ritten, 3);
    bottomLayout->addLayout(rideRow, 1);
    // The current ride's details beside the list.
    RitDetails = new QTabWidget(bottom);
    RitDetails->setObjectName(QStringLiteral("RitDetails"));
    const auto detailPage = [&](const QString &title, const QList<QPair<const char *, const char *>> &fields) {
        auto *page = new QWidget(RitDetails);
        auto *f = new QFormLayout(page);
        for (const auto &[caption, column] : fields) {
            auto *l = new QLabel(page);
            l->setObjectName(QString::fromUtf8(column));
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            f->addRow(QString::fromUtf8(caption), l);
            m_rideFields.append({QString::fromUtf8(column), l});
        }
        RitDetails->addTab(scrolled(page, RitDetails), title);
        return f;
    };
    QFormLayout *info = detailPage(QStringLiteral("Info"),
                                   {{"Ritnummer", "pla_id"}, {"Datum", "pla_datum"}, {"Tijd", "pla_tijdstip"},
                                    {"Ophaaladres", "pla_ophstraat"}, {"Huisnr.", "pla_ophnummer"},
                                    {"Postcode", "pla_ophpostcode"}, {"Stad", "pla_ophstad"},
                                    {"Bestemming", "pla_besstraat"}, {"Huisnr.", "pla_bestnummer"},
                                    {"Postcode", "pla_bestpostcode"}, {"Stad", "pla_beststad"},
                                    {"Telefoon", "pla_telefoon"}});
    Opmerkingen = new QLabel(bottom);
    Opmerkingen->setObjectName(QStringLiteral("FakeOpmerkingen"));
    info->addRow(QStringLiteral("Controle"), Opmerkingen);
    detailPage(QStringLiteral("Opmerkingen"), {{"", "pla_tekst"}});
    detailPage(QStringLiteral("Bedragen"),
               {{"Bedrag", "pla_bedrag"}, {"Meterbedrag", "pla_bedrag_1"}, {"Zorgbedrag", "pla_bedrag_2"},
                {"Eigen bijdrage", "pla_bedrag_3"}, {"Opdrachtgever", "pla_bedrag_4"}, {"Onderaannemer", "pla_bedrag_5"},
                {"Netto", "pla_netto"}, {"BTW %", "pla_btw_perc"}, {"BTW", "pla_btw"}, {"Totaal", "pla_totaal"}});
    detailPage(QStringLiteral("Status"),
               {{"Locatie", "pla_tijdstip_locatie"}, {"Toewijzen", "pla_tijdstip_toewijzen"},
                {"Bestemmen", "pla_tijdstip_bestemmen"}, {"Vrijmelden", "pla_tijdstip_vrijmelden"},
                {"Tijdsverschil", "pla_tijdsverschil"}, {"Afstand SQR", "pla_km_sqr"}, {"Afstand MAP", "pla_km_map"},
                {"Wagen", "pla_wagen"}, {"Chauffeur", "pla_chauffeur"}, {"Ritstaat", "pla_lsn"}});
    rideRow->addWidget(RitDetails, 1);
    Voortgang = new QProgressBar(bottom);
    Voortgang->setValue(0);
    bottomLayout->addWidget(Voortgang);
    outer->addWidget(split, 1);
}

void TFVektisDeclaraties::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFVektisDeclaraties::Dock() { m_docking->dock(); }

// The period is applied when the list is read: the month and year of the start date.
void TFVektisDeclaraties::formateerSQL() {}

void TFVektisDeclaraties::Openen()
{
    const int keep = current() ? current()->vk1_id : 0;
    try {
        m_declarations = declarations(m_db, m_context.company, m_month, m_year);
    } catch (...) {
        m_declarations.clear();
        platform::handleException(this);
    }
    m_open = true;
    fillDeclarations();
    if (!keep || !locate(keep))
        declarationChanged();
}

void TFVektisDeclaraties::Sluiten()
{
    m_open = false;
    m_filling = true;
    Declaraties->setRowCount(0);
    Ritten->setRowCount(0);
    m_filling = false;
    m_rides.clear();
}

void TFVektisDeclaraties::SorteerMethodeClick()
{
    const int id = current() ? current()->vk1_id : 0;
    Sluiten();
    Openen();
    if (id)
        locate(id);
}

void TFVektisDeclaraties::selectPeriod(int month, int year)
{
    m_filling = true;
    Maanden->setCurrentIndex(month ? month - 1 : 12);
    const qsizetype y = m_years.indexOf(year);
    Jaren->setCurrentIndex(year && y >= 0 ? int(y) : int(m_years.size()));
    m_filling = false;
    m_month = month;
    m_year = y >= 0 ? year : 0;
    Sluiten();
    formateerSQL();
    Openen();
}

void TFVektisDeclaraties::fillDeclarations()
{
    m_filling = true;
    Declaraties->setRowCount(int(m_declarations.size()));
    for (int r = 0; r < m_declarations.size(); ++r) {
        const Declaration &d = m_declarations[r];
        auto *block = cell(QString());
        block->setBackground(stateColour(d));
        Declaraties->setItem(r, 0, block);
        Declaraties->setItem(r, 1, cell(shownDate(d.vk1_begindatum)));
        Declaraties->setItem(r, 2, cell(shownDate(d.vk1_einddatum)));
        Declaraties->setItem(r, 3, cell(d.vk1_factuurnummer));
        Declaraties->setItem(r, 4, cell(d.vk1_omschrijving));
        auto *state = cell(QString());
        state->setBackground(stateColour(d));
        Declaraties->setItem(r, 5, state);
    }
    if (!m_declarations.isEmpty())
        Declaraties->setCurrentCell(0, 1);
    m_filling = false;
}

bool TFVektisDeclaraties::locate(int declarationId)
{
    for (int r = 0; r < m_declarations.size(); ++r) {
        if (m_declarations[r].vk1_id == declarationId) {
            m_filling = true;
            Declaraties->setCurrentCell(r, 1);
            m_filling = false;
            declarationChanged();
            return true;
        }
    }
    return false;
}

const Declaration *TFVektisDeclaraties::current() const
{
    const int r = Declaraties ? Declaraties->currentRow() : -1;
    return r >= 0 && r < m_declarations.size() ? &m_declarations[r] : nullptr;
}

const DeclaredRide *TFVektisDeclaraties::currentRide() const
{
    const int r = Ritten ? Ritten->currentRow() : -1;
    return r >= 0 && r < m_rides.size() ? &m_rides[r] : nullptr;
}

void TFVektisDeclaraties::setCurrentRide(int index) { Ritten->setCurrentCell(index, kRideColumn); }

QString TFVektisDeclaraties::rideRemarkShown() const { return Opmerkingen->text(); }

void TFVektisDeclaraties::declarationChanged()
{
    const Declaration *d = current();
    try {
        m_rides = d ? declaredRides(m_db, m_context.company, d->vk1_id) : QList<DeclaredRide>();
        m_parameters = d ? parameterSet(m_db, m_context.company, d->vk1_vek_id) : std::nullopt;
    } catch (...) {
        m_rides.clear();
        platform::handleException(this);
    }
    showDeclaration();
    fillRides();
}

void TFVektisDeclaraties::showDeclaration()
{
    const Declaration *d = current();
    const bool trial = d && d->vk1_def == 0;
    const bool final = d && d->vk1_def == 1;
    for (QWidget *w : {static_cast<QWidget *>(Omschrijving), static_cast<QWidget *>(Dagtekening),
                       static_cast<QWidget *>(Referentienummer), static_cast<QWidget *>(BtnVerwijderen)})
        w->setEnabled(trial);
    BtnDeclaratieCrediteren->setEnabled(final);
    BtnDeclaratieCrediterenKopie->setEnabled(final);
    for (QPushButton *b : {BtnVektis, BtnAchmea, BtnCSV, BtnBorderel, BtnVerzenden, BtnPost, BtnCancel})
        b->setEnabled(d != nullptr);
    Omschrijving->setText(d ? d->vk1_omschrijving : QString());
    Referentienummer->setText(d ? d->vk1_factuurnummer : QString());
    Dagtekening->setDate(d && d->vk1_dagtekening.isValid() ? d->vk1_dagtekening.date() : QDate::currentDate());
    if (QAbstractButton *b = SoortBestand->button(d ? d->vk1_def : 0))
        b->setChecked(true);
    const QStringList values =
        d ? QStringList{d->vk1_doelbestand,
                        d->vk1_declaratiebedrag.toString(2, u','),
                        shownDate(d->vk1_begindatum) + QStringLiteral(" - ") + shownDate(d->vk1_einddatum),
                        shownDate(d->vk1_dagtekening),
                        d->vk1_doelbestand,
                        QString(),
                        QString::number(d->vk1_uzovinummer),
                        d->vk1_factuurnummer,
                        QStringLiteral("0"),
                        QStringLiteral("0"),
                        QString::number(d->vk1_zorgverlenerscode),
                        d->vk1_btw,
                        QString::number(d->vk1_id),
                        QString::number(d->vk1_aantal_records),
                        QString::number(d->vk1_aantal_prestaties),
                        QString::number(d->vk1_aantal_debiteuren),
                        d->vk1_declaratiebedrag.toString(2, u','),
                        shownDate(d->vk1_exportdatum),
                        QString()}
          : QStringList();
    for (int i = 0; i < m_info.size(); ++i)
        m_info[i]->setText(values.value(i));
}

void TFVektisDeclaraties::fillRides()
{
    m_filling = true;
    Ritten->setRowCount(int(m_rides.size()));
    for (int r = 0; r < m_rides.size(); ++r) {
        const DeclaredRide &x = m_rides[r];
        const QString remark = rideRemark(x);
        const std::optional<Decimal> ppk = pricePerKilometre(x);
        const auto money = [](const Decimal &d) { return d.toString(2, u','); };
        const auto time = [](const QDateTime &t) { return t.toString(QStringLiteral("HH:mm")); };
        const QStringList values{remark.isEmpty() ? QString() : QStringLiteral("!"),
                                 x.pla_soortwagen,
                                 x.pla_soortrit,
                                 x.pla_soortvervoer,
                                 x.debtor ? x.debtor->rei_naam : QString(),
                                 QString::number(x.pla_id),
                                 x.pla_datum.toString(QStringLiteral("dd-MM-yyyy")),
                                 ppk ? money(*ppk) : QString(),
                                 money(x.pla_km_sqr),
                                 money(x.pla_netto),
                                 money(x.pla_btw),
                                 money(x.pla_totaal),
                                 money(x.pla_btw_perc),
                                 time(x.pla_datumtijd),
                                 x.pla_ophstraat,
                                 x.pla_ophnummer,
                                 x.pla_ophpostcode,
                                 x.pla_ophstad,
                                 x.pla_besstraat,
                                 x.pla_bestnummer,
                                 x.pla_bestpostcode,
                                 x.pla_beststad,
                                 x.pla_opmerking,
                                 QString::number(x.pla_lopers),
                                 QString::number(x.pla_rollers),
                                 QString::number(x.pla_wagen),
                                 QString::number(x.pla_chauffeur),
                                 QString::number(x.pla_rolstoel),
                                 money(x.pla_km_map),
                                 QString::number(x.pla_lsn),
                                 time(x.pla_tijdstip_toewijzen),
                                 time(x.pla_tijdstip_bestemmen),
                                 time(x.pla_tijdstip_vrijmelden)};
        for (int c = 0; c < values.size(); ++c)
            Ritten->setItem(r, c, cell(values[c]));
        if (!remark.isEmpty()) {
            Ritten->item(r, 0)->setBackground(QColor(255, 0, 0));
            Ritten->item(r, 0)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        }
    }
    if (!m_rides.isEmpty())
        Ritten->setCurrentCell(0, kRideColumn);
    m_filling = false;
    rideChanged();
}

void TFVektisDeclaraties::rideChanged()
{
    const DeclaredRide *r = currentRide();
    for (QPushButton *b : {BtnCrediteren, BtnCrediterenNieuw, BtnNieuweRit, BtnDetails})
        b->setEnabled(r != nullptr);
    Opmerkingen->setText(r ? rideRemark(*r) : QString());
    QVariantMap details;
    try {
        if (r)
            details = rideDetails(m_db, m_context.company, r->pla_id);
    } catch (...) {
        platform::handleException(this);
    }
    for (const auto &[column, label] : m_rideFields) {
        const QVariant v = details.value(column);
        QString text = v.toString();
        if (column == QLatin1String("pla_datum"))
            text = v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        else if (column.startsWith(QLatin1String("pla_tijdstip")))
            text = v.toDateTime().toString(QStringLiteral("HH:mm"));
        else if (column.startsWith(QLatin1String("pla_bedrag")) || column.startsWith(QLatin1String("pla_km")) ||
                 column == QLatin1String("pla_netto") || column == QLatin1String("pla_btw") ||
                 column == QLatin1String("pla_btw_perc") || column == QLatin1String("pla_totaal"))
            text = v.isNull() ? QString() : Decimal::fromVariant(v).toString(2, u',');
        label->setText(text);
    }
}

void TFVektisDeclaraties::Zoeken()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"));
    if (!text || text->isEmpty())
        return;
    for (const Declaration &d : m_declarations) {
        if (d.vk1_omschrijving.contains(*text, Qt::CaseInsensitive)) {
            locate(d.vk1_id);
            return;
        }
    }
}

bool TFVektisDeclaraties::Post()
{
    const Declaration *d = current();
    if (!d)
        return false;
    Declaration edited = *d;
    edited.vk1_omschrijving = Omschrijving->text();
    edited.vk1_factuurnummer = Referentienummer->text();
    edited.vk1_dagtekening = QDateTime(Dagtekening->date(), QTime(0, 0));
    edited.vk1_def = SoortBestand->checkedId() == 1 ? 1 : 0;
    const QString refusal = storeDeclaration(m_db, m_context.company, edited);
    if (!refusal.isEmpty()) {
        platform::checkFailed(this, refusal);
        return false;
    }
    const int id = d->vk1_id;
    Openen();
    locate(id);
    return true;
}

void TFVektisDeclaraties::Cancel() { showDeclaration(); }

void TFVektisDeclaraties::DeclaratieVerwijderen()
{
    const Declaration *d = current();
    if (!d || d->vk1_def != 0 || !platform::askYesNo(this, QStringLiteral("Wenst u de declaratie te verwijderen?")))
        return;
    const int id = d->vk1_id;
    Sluiten();
    bool deleted = true;
    try {
        deleted = deleteDeclaration(m_db, m_context.company, id);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
    if (!deleted) {
        locate(id);
        platform::warning(this, QString::fromUtf8(kNotDeletedFinal));
    }
}

void TFVektisDeclaraties::NieuweDeclaratie()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u een nieuwe declaratie aan te maken?")))
        return;
    if (!FNieuweDeclaratieAanmaken)
        FNieuweDeclaratieAanmaken = new TFNieuweDeclaratieAanmaken(m_db, m_context.company, this);
    FNieuweDeclaratieAanmaken->exec();
    const int made = FNieuweDeclaratieAanmaken ? FNieuweDeclaratieAanmaken->created() : 0;
    delete FNieuweDeclaratieAanmaken.data();
    Sluiten();
    Openen();
    if (made)
        locate(made);
}

void TFVektisDeclaraties::VektisRetourbestand()
{
    if (m_context.company <= 0) {
        platform::warning(this, QStringLiteral("Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief"));
        return;
    }
    shell::openDockedForm(FRetourInfo, [this] { return new TFRetourInfo(m_db, m_context.company, this->window()); });
}

void TFVektisDeclaraties::Details()
{
    if (const DeclaredRide *r = currentRide())
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this, r->pla_id);
}

void TFVektisDeclaraties::crediting(int copies)
{
    const DeclaredRide *r = currentRide();
    const Declaration *d = current();
    if (!r || !d)
        return;
    try {
        creditRide(this, m_db, m_context.company, r->pla_id, d->vk1_uzovinummer, RideCopies(copies));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFVektisDeclaraties::Crediteren() { crediting(int(RideCopies::Credit)); }
void TFVektisDeclaraties::CrediterenNieuw() { crediting(int(RideCopies::CreditAndNew)); }
void TFVektisDeclaraties::NieuweRit() { crediting(int(RideCopies::New)); }

// Crediting a whole declaration is not an operation of its own: the office credits the refused
// rides one by one. The button tells so instead of asking a question that leads nowhere.
void TFVektisDeclaraties::DeclaratieCrediteren()
{
    platform::information(this, QStringLiteral("Crediteer de afgekeurde ritten per rit met \"Crediteren\" of via de "
                                               "Vektis retour informatie"));
}

void TFVektisDeclaraties::closeEvent(QCloseEvent *event)
{
    Sluiten();
    shell::session().handOver.VektisRitstaat = false;
    shell::session().handOver.VektisRitstaatNummer = 0;
    event->accept();
}

QString TFVektisDeclaraties::folder() const
{
    return m_context.vektisFolder.isEmpty() ? QDir(m_context.programFolder).filePath(QStringLiteral("Export"))
                                            : m_context.vektisFolder;
}

} // namespace invoicing::declarations
