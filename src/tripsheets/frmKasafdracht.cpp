#include "frmKasafdracht.h"

#include "sheetactions.h"
#include "tripsheet.h"
#include "screen/sheetgrids.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tripsheets {

namespace {

// "Totaal", "Kosten" and "Verschil" show their plain value ("80", "5,5"); the other amounts
// two decimals.
const char *const kTitles[] = {"D", "S", "Z", "K", "A", "Wagen", "Chauffeur", "Aanvang", "Einde", "Gewerkt", "Ritstaat",
                               "Contant", "Rekening", "Totaal", "Afgedragen", "Kosten", "Verschil", "Af te dragen"};
constexpr int kAfgedragen = 14, kKosten = 15;

QString amount(platform::Decimal v) { return moneyText(v); }

} // namespace

TFKasafdracht::TFKasafdracht(platform::Db &db, int company, const ScreenSelection &selection, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_selection(selection)
{
    setWindowTitle(QStringLiteral("Overzicht kasafdrachten"));
    auto *layout = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(this);
    QStringList titles;
    for (const char *t : kTitles)
        titles << QString::fromUtf8(t);
    DBGrid1->setColumnCount(int(titles.size()));
    DBGrid1->setHorizontalHeaderLabels(titles);
    DBGrid1->verticalHeader()->hide();
    layout->addWidget(DBGrid1, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_loading && (column == kAfgedragen || column == kKosten))
            postRow(row);
    });
    Openen();
    resize(1100, 520);
}

void TFKasafdracht::Openen()
{
    m_loading = true;
    m_rows = loadScreenSheets(m_db, m_company, m_selection);
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const ScreenSheet &s = m_rows[r];
        const QStringList cells = {
            QString(), QString(), QString(), QString(), s.lsn_ana == 1 ? QStringLiteral("*") : QString(),
            QString::number(s.wag_kavri), s.chf_zoeknaam, s.check.lsn_aanvang.toString(QStringLiteral("dd-MM hh:mm")),
            s.check.lsn_einde.toString(QStringLiteral("dd-MM hh:mm")), s.lsn_gewerkt.toString(QStringLiteral("hh:mm")),
            QString::number(s.lsn_id), amount(s.lsn_bedrag_contant), amount(s.lsn_bedrag_rc),
            decimalText(s.check.lsn_bedrag_totaal), decimalText(s.lsn_bedrag_afgedragen, 2), decimalText(s.lsn_kosten),
            decimalText(s.lsn_bedrag_verschil), amount(s.lsn_bedrag_verschil_kosten)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c != kAfgedragen && c != kKosten)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(r % 2 == 0 ? QColor(Qt::white) : QColor(0xFF, 0xFB, 0xF0));
            DBGrid1->setItem(r, c, item);
        }
        // The state cells are solid colour blocks; here "T" is red and "K" blue.
        CellTint action = actionTint(s.lsn_actie);
        if (s.lsn_actie == QLatin1String("T"))
            action.fill = Tint::Red;
        else if (s.lsn_actie == QLatin1String("K"))
            action.fill = Tint::Blue;
        const CellTint tints[] = {sheetStatusTint(s.lsn_status), action, stampTint(s.lsn_zorg),
                                  stampTint(s.lsn_kosten_stempel)};
        for (int c = 0; c < 4; ++c)
            if (tints[c].fill != Tint::None)
                DBGrid1->item(r, c)->setBackground(tintColour(tints[c].fill));
    }
    m_loading = false;
}

bool TFKasafdracht::postRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    // An empty cell is 0; amounts are taken exactly as typed.
    auto value = [&](int column) -> std::optional<platform::Decimal> {
        const QString t = DBGrid1->item(row, column)->text().trimmed();
        return t.isEmpty() ? platform::Decimal() : platform::Decimal::parse(t);
    };
    const std::optional<platform::Decimal> afgedragen = value(kAfgedragen), kosten = value(kKosten);
    if (!afgedragen || !kosten) {
        platform::warning(this, QStringLiteral("Voer een geldig bedrag in."), QStringLiteral("Controle kasgegevens"));
        return false;
    }
    try {
        saveRemittance({m_db, m_company, shell::session().userId()}, m_rows[row].lsn_id, *afgedragen, *kosten);
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message(), QStringLiteral("Controle kasgegevens"));
        Openen();
        return false;
    } catch (...) {
        platform::handleException(this);
        return false;
    }
    Openen();
    DBGrid1->setCurrentCell(row, kAfgedragen);
    return true;
}

TFBiljetten::TFBiljetten(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Overzicht biljetten en munten"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("AANTAL"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("TOTAAL"), this), 0, 2);
    static const char *const labels[] = {"5 cent", "10 cent", "50 cent", "1 euro", "5 euro", "10 euro",
                                         "20 euro", "50 euro", "100 euro", "200 euro", "500 euro"};
    for (int i = 0; i < 11; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i + 1, 0);
        A[i] = new QLineEdit(this);
        R[i] = new QLineEdit(this);
        R[i]->setReadOnly(true);
        grid->addWidget(A[i], i + 1, 1);
        grid->addWidget(R[i], i + 1, 2);
        connect(A[i], &QLineEdit::textChanged, this, &TFBiljetten::recount);
    }
    TotaalEdit = new QLineEdit(this);
    TotaalEdit->setReadOnly(true);
    grid->addWidget(TotaalEdit, 12, 2);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    auto *sluit = new QPushButton(QStringLiteral("Sluiten"), this);
    auto *ok = new QPushButton(QStringLiteral("Sluiten en bedrag overnemen"), this);
    buttons->addWidget(sluit);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(sluit, &QPushButton::clicked, this, [this] {
        Totaal = {};
        reject();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    recount();
}

void TFBiljetten::recount()
{
    QList<platform::Decimal> counts;
    for (int i = 0; i < 11; ++i) {
        // A count that is not a number counts as none.
        counts.append(platform::Decimal::parse(A[i]->text().trimmed()).value_or(platform::Decimal()));
        R[i]->setText(amount(counts[i] * kPieceValues[i]));
    }
    Totaal = countedTotal(counts);
    TotaalEdit->setText(amount(Totaal));
}

} // namespace tripsheets
