#include "frmOnderhoudRitten.h"

#include "rowgrid.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/standardicon.h>

#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFOnderhoudRitopdrachten> FOnderhoudRitopdrachten;

TFOnderhoudRitopdrachten::TFOnderhoudRitopdrachten(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Onderhoud ritopdrachten"));
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [this](QBoxLayout *into, const QString &text, const QString &hint, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        into->addWidget(b);
        return b;
    };
    BtnExecute = button(tools, QStringLiteral("Slottijden aanbieden bij opdrachtgever"),
                        QStringLiteral("Aanbieden van de slottijden aan de opdrachtgever"), [this] { BtnExecuteClick(); });
    PerSoort = button(tools, QStringLiteral("Selecteer periode per soort vervoer"), {},
                      [this] { BtnMoveAllRightClick(); });
    PerBetalende = button(tools, QStringLiteral("Selecteer periode per betalende instantie"), {},
                          [this] { BtnMoveAllRight1Click(); });
    PerEigenaar = button(tools, QStringLiteral("Selecteer periode per eigenaar"), {}, [this] { BtnLastRecordClick(); });
    tools->addStretch();
    outer->addLayout(tools);

    ButtonDBGrid1 = makeGrid(this, maintenanceColumns());
    connect(ButtonDBGrid1, &QTableWidget::currentCellChanged, this, [this] { DADOPlanningDataChange(); });
    outer->addWidget(ButtonDBGrid1, 1);

    // Yellow marks the current row; the others alternate white and cream.
    QPalette colours = ButtonDBGrid1->palette();
    colours.setColor(QPalette::Highlight, QColor(255, 255, 0));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    ButtonDBGrid1->setPalette(colours);

    // The editors of the current row, each laid over its column's cell.
    QWidget *cells = ButtonDBGrid1->viewport();
    const auto time = [this, cells](RideTime field) {
        auto *e = new QLineEdit(cells);
        e->setInputMask(QStringLiteral("90:00;_"));
        e->setAlignment(Qt::AlignCenter);
        connect(e, &QLineEdit::editingFinished, this, [this, e, field] { TimeExit(field, e); });
        return e;
    };
    tk = time(RideTime::Requested);
    TT = time(RideTime::Assigned);
    tb = time(RideTime::Boarding);
    tv = time(RideTime::Alighting);
    Bedrag = new QDoubleSpinBox(cells);
    Bedrag->setRange(-999999, 999999);
    Bedrag->setDecimals(2);
    Bedrag->setButtonSymbols(QAbstractSpinBox::NoButtons);
    connect(Bedrag, &QDoubleSpinBox::editingFinished, this, &TFOnderhoudRitopdrachten::BedragExit);
    Eigenaar = new QComboBox(cells);
    Eigenaar->setToolTip(QStringLiteral("Selecteer de eigenaar van de rit"));
    connect(Eigenaar, &QComboBox::activated, this, &TFOnderhoudRitopdrachten::EigenaarExit);
    const auto magnifier = [cells](const QString &hint) {
        auto *b = new QToolButton(cells);
        b->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"), platform::standardIconOnUse(QStyle::SP_FileDialogContentsView)));
        b->setToolTip(hint);
        return b;
    };
    RekeningKnop = magnifier(QStringLiteral("Omzetten status afrekening"));
    PopupRekening = new QMenu(this);
    QAction *onAccount = PopupRekening->addAction(QStringLiteral("Op rekening"));
    onAccount->setToolTip(QStringLiteral("Rit moet gefactureerd of gedeclareerd worden"));
    QAction *cash = PopupRekening->addAction(QStringLiteral("Contant"));
    cash->setToolTip(QStringLiteral("Rit moet contact afgereden zijn"));
    connect(onAccount, &QAction::triggered, this, [this] { Rekening(true); });
    connect(cash, &QAction::triggered, this, [this] { Rekening(false); });
    connect(RekeningKnop, &QToolButton::clicked, this, [this] { PopupRekening->popup(QCursor::pos()); });
    Afstanden = magnifier(QStringLiteral("Wijzigen van de ritaanvraag"));
    connect(Afstanden, &QToolButton::clicked, this, &TFOnderhoudRitopdrachten::AfstandenClick);
    cells->installEventFilter(this);
    connect(ButtonDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditors(); });
    connect(ButtonDBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditors(); });
    connect(ButtonDBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditors(); });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    Sluiten = button(bottom, QStringLiteral("Sluiten"), {}, [this] { accept(); });
    outer->addLayout(bottom);
    setWindowState(Qt::WindowMaximized);
}

void TFOnderhoudRitopdrachten::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select ebr_code, ebr_omschrijving from externebronnen"
                                               " order by ebr_omschrijving"));
        while (q.next())
            Eigenaar->addItem(q.value(1).toString(), q.value(0));
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFOnderhoudRitopdrachten::Openen()
{
    const int keep = currentRide();
    try {
        m_rows = readMaintenance(m_db, m_company, selection);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    fillGrid(ButtonDBGrid1, maintenanceColumns(), m_rows, keep);
    for (int r = 0; r < m_rows.size(); ++r)
        colour(r);
    DADOPlanningDataChange();
}

void TFOnderhoudRitopdrachten::refreshKeeping(int ride)
{
    Openen();
    locateRide(ButtonDBGrid1, maintenanceColumns(), m_rows, ride);
}

QVariant TFOnderhoudRitopdrachten::value(int row, const char *field) const
{
    const int c = columnIndex(maintenanceColumns(), QString::fromUtf8(field));
    return row >= 0 && row < m_rows.size() && c >= 0 ? m_rows[row][c] : QVariant();
}

int TFOnderhoudRitopdrachten::currentRide() const
{
    return currentValue(ButtonDBGrid1, maintenanceColumns(), m_rows, "pla_id").toInt();
}

void TFOnderhoudRitopdrachten::colour(int r)
{
    const ListColumns &cols = maintenanceColumns();
    const auto item = [&](const char *f) { return ButtonDBGrid1->item(r, columnIndex(cols, QString::fromUtf8(f))); };
    const auto set = [](QTableWidgetItem *it, const CellColours &c) {
        it->setBackground(c.background);
        it->setForeground(c.text);
    };
    // Odd records white, even ones cream, before the rules below colour their columns.
    const QColor rowColour = r % 2 == 0 ? QColor(Qt::white) : QColor(0xff, 0xfb, 0xf0);
    for (int c = 0; c < cols.size(); ++c)
        if (QTableWidgetItem *it = ButtonDBGrid1->item(r, c))
            it->setBackground(rowColour);
    const QString owner = value(r, "pla_eigenaar").toString(), status = value(r, "pla_status").toString();
    const int rbs = value(r, "pla_retour_rbs").toInt();
    item("pla_rc")->setText(value(r, "pla_rc").toInt() == 1 ? QStringLiteral("Rekening") : QStringLiteral("Contant"));
    item("pla_ophstraat")->setText(QStringLiteral("%1 %2 %3 %4 > %5 %6 %7 %8")
                                       .arg(value(r, "pla_ophstraat").toString(), value(r, "pla_ophnummer").toString(),
                                            value(r, "pla_ophstad").toString(), value(r, "pla_ophpostcode").toString(),
                                            value(r, "pla_besstraat").toString(), value(r, "pla_bestnummer").toString(),
                                            value(r, "pla_beststad").toString(),
                                            value(r, "pla_bestpostcode").toString()));
    QTableWidgetItem *coupling = item("pla_retour_rbs");
    coupling->setText(couplingText(owner, rbs));
    const bool distribution = value(r, "pla_distributie").toInt() == 1;
    if (distribution)
        for (int c = 0; c < cols.size(); ++c)
            if (QTableWidgetItem *it = ButtonDBGrid1->item(r, c)) {
                it->setForeground(QColor(0xC0, 0xC0, 0xC0));
                QFont f = it->font();
                f.setItalic(true);
                it->setFont(f);
            }
    if (!status.isEmpty()) {
        set(item("pla_mut"), value(r, "pla_mut").toInt() != 0 ? CellColours{QColor(0xC0, 0xDC, 0xC0), QColor(0xC0, 0xDC, 0xC0)}
                                                              : CellColours{QColor(128, 0, 0), QColor(128, 0, 0)});
        if (const auto c = statusColours(status))
            set(item("pla_status"), *c);
    }
    QualityNorm norm;
    if (!value(r, "ebk_tb_min").isNull())
        norm.tbMin = value(r, "ebk_tb_min").toInt();
    if (!value(r, "ebk_tb_plus").isNull())
        norm.tbPlus = value(r, "ebk_tb_plus").toInt();
    if (!value(r, "ebk_tv_extra").isNull())
        norm.tvExtra = value(r, "ebk_tv_extra").toInt();
    if (!value(r, "ebk_tv_extra_duur").isNull())
        norm.tvExtraDuur = value(r, "ebk_tv_extra_duur").toDouble();
    if (const auto c = couplingColours(owner, status, rbs, norm.tbMin.has_value()))
        set(coupling, *c);
    else
        set(coupling, {Qt::white, Qt::white});
    if (distribution)
        return;
    const QDateTime asked = value(r, "pla_datumtijd").toDateTime();
    const QDateTime boarded = value(r, "pla_tijdstip_bestemmen").toDateTime();
    if (norm.tbMin && norm.tbPlus)
        set(item("pla_tijdstip_bestemmen"), boardingLate(norm, asked, boarded) ? CellColours{QColor(255, 0, 0), Qt::white}
                                                                              : CellColours{QColor(0, 255, 0), Qt::black});
    if (norm.tvExtra && norm.tvExtraDuur)
        set(item("pla_tijdstip_vrijmelden"),
            alightingLate(norm, boarded, value(r, "pla_tijdstip_vrijmelden").toDateTime(), value(r, "pla_minuten").toInt())
                ? CellColours{QColor(255, 0, 0), Qt::white}
                : CellColours{QColor(0, 255, 0), Qt::black});
    set(item("pla_tijdstip_toewijzen"), assignedLate(value(r, "pla_tijdstip_toewijzen").toDateTime(), asked)
                                            ? CellColours{QColor(255, 0, 0), Qt::white}
                                            : CellColours{Qt::white, Qt::black});
}

bool TFOnderhoudRitopdrachten::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ButtonDBGrid1->viewport() && event->type() == QEvent::Resize)
        placeEditors();
    return QDialog::eventFilter(watched, event);
}

void TFOnderhoudRitopdrachten::placeEditors()
{
    const int r = ButtonDBGrid1->currentRow();
    const bool any = r >= 0 && r < m_rows.size();
    const struct {
        QWidget *editor;
        int column;
        bool button;
    } places[] = {{RekeningKnop, 4, true}, {Afstanden, 5, true}, {tk, 7, false},     {TT, 8, false},
                  {tb, 9, false},          {tv, 10, false},     {Bedrag, 11, false}, {Eigenaar, 14, false}};
    for (const auto &p : places) {
        if (!any) {
            p.editor->hide();
            continue;
        }
        const QRect cell = ButtonDBGrid1->visualRect(ButtonDBGrid1->model()->index(r, p.column));
        const int width = p.button ? cell.height() : cell.width();
        p.editor->setGeometry(cell.right() + 1 - width, cell.top(), width, cell.height());
        p.editor->show();
        p.editor->raise();
    }
}

void TFOnderhoudRitopdrachten::DADOPlanningDataChange()
{
    const int r = ButtonDBGrid1->currentRow();
    const bool any = currentRide() > 0;
    placeEditors();
    BtnExecute->setEnabled(any && canOfferSlotTimes(value(r, "pla_eigenaar").toString()));
    if (!any)
        return;
    const auto clock = [&](const char *f) { return value(r, f).toDateTime().toString(QStringLiteral("HH:mm")); };
    tk->setText(clock("pla_tijdstip"));
    TT->setText(clock("pla_tijdstip_toewijzen"));
    tb->setText(clock("pla_tijdstip_bestemmen"));
    tv->setText(clock("pla_tijdstip_vrijmelden"));
    const QSignalBlocker block(Bedrag);
    Bedrag->setValue(value(r, "pla_bedrag").toDouble());
    Eigenaar->setCurrentIndex(Eigenaar->findData(value(r, "pla_eigenaar")));
}

void TFOnderhoudRitopdrachten::TimeExit(RideTime field, QLineEdit *editor)
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    const auto time = parseClock(editor->text());
    if (!time) {
        platform::error(this, QStringLiteral("'%1' is geen geldige tijd").arg(editor->text()));
        return;
    }
    try {
        if (!setRideTime(m_db, m_company, ride, field, *time))
            platform::warning(this, QStringLiteral("De rit is intussen afgesloten voor wijzigingen."));
    } catch (...) {
        platform::handleException(this);
    }
    refreshKeeping(ride);
}

void TFOnderhoudRitopdrachten::BedragExit()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    try {
        if (!setRideAmount(m_db, m_company, ride, Bedrag->value()))
            platform::warning(this, QStringLiteral("De rit is intussen afgesloten voor wijzigingen."));
    } catch (...) {
        platform::handleException(this);
    }
    refreshKeeping(ride);
}

void TFOnderhoudRitopdrachten::EigenaarExit()
{
    const int ride = currentRide();
    if (ride <= 0 || Eigenaar->currentIndex() < 0)
        return;
    try {
        setRideOwner(m_db, m_company, ride, Eigenaar->currentData().toString());
    } catch (...) {
        platform::handleException(this);
    }
    refreshKeeping(ride);
}

void TFOnderhoudRitopdrachten::Rekening(bool onAccount)
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    try {
        setRideSettlement(m_db, m_company, ride, onAccount);
    } catch (...) {
        platform::handleException(this);
    }
    refreshKeeping(ride);
}

void TFOnderhoudRitopdrachten::AfstandenClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    shell::session().handOver.isHistorieRit = true;
    intake::openRide(this, ride);
    shell::session().handOver.isHistorieRit = false;
    refreshKeeping(ride);
}

void TFOnderhoudRitopdrachten::BtnExecuteClick()
{
    const int ride = currentRide();
    if (ride <= 0)
        return;
    try {
        if (offerSlotTimes(m_db, m_company, ride))
            shell::host().ZorvanPOPUP(QStringLiteral("Koppeling"),
                                      QStringLiteral("Slottijden werden aangeboden bij opdrachtgever"));
    } catch (...) {
        platform::handleException(this);
    }
    refreshKeeping(ride);
}

namespace {

MaintenanceSelection cleared(const MaintenanceSelection &s)
{
    MaintenanceSelection c;
    c.jaar = s.jaar;
    c.maand = s.maand;
    c.dag = s.dag;
    return c;
}

} // namespace

void TFOnderhoudRitopdrachten::BtnMoveAllRightClick()
{
    const auto answer = platform::askText(this, QStringLiteral("Selectie per soort vervoer"),
                                          QStringLiteral("Vervoersvorm:"));
    if (!answer)
        return;
    selection = cleared(selection);
    selection.sv = *answer;
    Openen();
}

void TFOnderhoudRitopdrachten::BtnMoveAllRight1Click()
{
    const auto answer = platform::askText(this, QStringLiteral("Betalende instantie"), QStringLiteral("Nummer:"));
    if (!answer)
        return;
    selection = cleared(selection);
    selection.betalende = answer->trimmed().toInt();
    Openen();
}

void TFOnderhoudRitopdrachten::BtnLastRecordClick()
{
    const auto answer = platform::askText(this, QStringLiteral("Selectie per eigenaar"),
                                          QStringLiteral("Code eigenaar:"));
    if (!answer)
        return;
    selection = cleared(selection);
    selection.eigen = *answer;
    Openen();
}

} // namespace rideadmin
