#include "frmRetourInfo.h"

#include "returnfile.h"
#include "ridecrediting.h"

#include <shell/host/commands.h>
#include <shell/host/windowids.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>
#include <platform/ui/maintenanceform.h>
#include <platform/utils/codepage.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<invoicing::declarations::TFRetourInfo> FRetourInfo;
QPointer<invoicing::declarations::TFRetourBestand> FRetourBestand;

namespace invoicing::declarations {

TFRetourBestand::TFRetourBestand(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRetourBestand"));
    setWindowTitle(QStringLiteral("Vektis retourbestand inlezen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    layout->addWidget(new QLabel(QStringLiteral("Import bestand"), this));
    auto *fileRow = new QHBoxLayout;
    ImportVektis = new QLineEdit(this);
    ImportVektis->setObjectName(QStringLiteral("ImportVektis"));
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = platform::askOpenFile(this, QStringLiteral("Selecteer bestand"), ImportVektis->text(),
                                                   QStringLiteral("Tekstbestanden (*.txt);;Alle bestanden (*)"));
        if (!file.isEmpty())
            ImportVektis->setText(file);
    });
    fileRow->addWidget(ImportVektis, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    Importeren = new QPushButton(QStringLiteral("IMPORTEREN BESTAND"), this);
    Importeren->setObjectName(QStringLiteral("Importeren"));
    connect(Importeren, &QPushButton::clicked, this, &TFRetourBestand::ImporterenClick);
    layout->addWidget(Importeren);
}

void TFRetourBestand::ImporterenClick()
{
    const QString path = ImportVektis->text();
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        platform::checkFailed(this, QStringLiteral("Te importeren bestand werd niet gevonden!"));
        reject();
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Wenst u het bestand te importeren?"),
                            QStringLiteral("Importeren Vektis retourbestand")))
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        platform::error(this, file.errorString());
        return;
    }
    const QString text = platform::fromSingleByte(file.readAll());
    QStringList lines = text.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    Voortgang->setMaximum(int(lines.size()));
    const ReturnRead read = readReturnLines(lines);
    if (!read.ok()) {
        platform::checkFailed(this, read.refusal);
        return;
    }
    try {
        // The company's previous rows go only when the new ones are stored.
        replaceReturnInfo(m_db, m_company, read.rows);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    Voortgang->setValue(int(lines.size()));
    platform::showMessage(this, {.kind = platform::MessageKind::Information,
                                 .caption = QStringLiteral("Controle gegevens"),
                                 .text = QStringLiteral("Te importeren bestand werd verwerkt...")});
    accept();
}

namespace {

QTableWidgetItem *infoCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TFRetourInfo::TFRetourInfo(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRetourInfo"));
    setWindowTitle(QStringLiteral("Vektis retour informatie"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnZoeken = tool(QStringLiteral("Zoeken"), "BtnZoeken", &TFRetourInfo::Zoeken);
    BtnImporteren = tool(QStringLiteral("Importeren"), "BtnImporteren", &TFRetourInfo::ImporterenClick);
    BtnRitinfo = tool(QStringLiteral("Ritinfo"), "BtnRitinfo", &TFRetourInfo::Ritinfo);
    BtnCrediteren = tool(QStringLiteral("Crediteren"), "BtnCrediteren", &TFRetourInfo::Crediteren);
    BtnCrediterenNieuw = tool(QStringLiteral("Crediteren + nieuwe ritopdracht"), "BtnCrediterenNieuw",
                              &TFRetourInfo::CrediterenNieuw);
    BtnNieuweRit = tool(QStringLiteral("Nieuwe rit"), "BtnNieuweRit", &TFRetourInfo::NieuweRit);
    BtnVernieuwen = tool(QStringLiteral("Vernieuwen"), "BtnVernieuwen", [this] { Sluiten(), Openen(); });
    BtnVerwijderen = tool(QStringLiteral("Verwijderen record"), "BtnVerwijderen", &TFRetourInfo::Verwijderen);
    tools->addStretch();
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = tool(QStringLiteral("Sluiten"), "BtnSluit", &QWidget::close);
    outer->addLayout(tools);

    auto *middle = new QHBoxLayout;
    Lijst = new QTableWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    const QStringList columns{QStringLiteral("Verwerkt"),  QStringLiteral("Opmerking / soort informatie"),
                              QStringLiteral("Code 1"),    QStringLiteral("Code 2"),
                              QStringLiteral("Code 3"),    QStringLiteral("Kenmerk"),
                              QStringLiteral("Debiteur"),  QStringLiteral("Ritnummer"),
                              QStringLiteral("BSN nummer"), QStringLiteral("Verzekerde"),
                              QStringLiteral("Ref. zorg"), QStringLiteral("Bedrag")};
    Lijst->setColumnCount(int(columns.size()));
    Lijst->setHorizontalHeaderLabels(columns);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->verticalHeader()->hide();
    Lijst->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            rowChanged();
    });
    Filters = new QMenu(this);
    Filters->addAction(QStringLiteral("Filter op dit BSN nummer"), this, &TFRetourInfo::FilterBSN);
    Filters->addAction(QStringLiteral("Filter op deze retourcode"), this, &TFRetourInfo::FilterCode);
    Filters->addAction(QStringLiteral("Filters uitschakelen"), this, &TFRetourInfo::FiltersUitschakelen);
    connect(Lijst, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Filters->popup(Lijst->viewport()->mapToGlobal(at)); });
    middle->addWidget(Lijst, 1);
    // The vertical "VERWERKT" button: one letter a line.
    BtnVerwerkt = new QPushButton(QStringLiteral("V\nE\nR\nW\nE\nR\nK\nT"), this);
    BtnVerwerkt->setObjectName(QStringLiteral("BtnVerwerkt"));
    BtnVerwerkt->setToolTip(QStringLiteral("Informatie afvinken als verwerkt in administratie"));
    connect(BtnVerwerkt, &QPushButton::clicked, this, &TFRetourInfo::Verwerkt);
    middle->addWidget(BtnVerwerkt);
    outer->addLayout(middle, 1);
    auto *memos = new QHBoxLayout;
    for (QPlainTextEdit **memo : {&Toelichting1, &Toelichting2, &Toelichting3}) {
        *memo = new QPlainTextEdit(this);
        (*memo)->setReadOnly(true);
        (*memo)->setMaximumHeight(90);
        memos->addWidget(*memo);
    }
    outer->addLayout(memos);
    Openen();
}

void TFRetourInfo::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFRetourInfo::Dock() { m_docking->dock(); }

void TFRetourInfo::Openen()
{
    const int keep = current() ? current()->rin_id : 0;
    try {
        m_rows = returnInfo(m_db, m_company, m_bsnFilter, m_codeFilter);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    fill();
    for (int r = 0; keep && r < m_rows.size(); ++r)
        if (m_rows[r].rin_id == keep)
            moveTo(r);
}

void TFRetourInfo::Sluiten()
{
    m_filling = true;
    Lijst->setRowCount(0);
    m_filling = false;
    m_rows.clear();
}

void TFRetourInfo::fill()
{
    m_filling = true;
    Lijst->setRowCount(int(m_rows.size()));
    // A code, ride or number a line does not carry is left blank rather than shown as 0.
    const auto number = [](qint64 n) { return n != 0 ? QString::number(n) : QString(); };
    for (int i = 0; i < m_rows.size(); ++i) {
        const ReturnInfoRow &info = m_rows[i];
        const ReturnRow &r = info.row;
        const QString debtor = !info.rei_zoeknaam.isEmpty() ? info.rei_zoeknaam : number(r.rin_debiteur);
        const QStringList values{r.rin_vlag != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee"),
                                 r.rin_opmerking,
                                 number(r.rin_code1),
                                 number(r.rin_code2),
                                 number(r.rin_code3),
                                 QString::number(r.rin_kenmerk),
                                 debtor,
                                 number(r.rin_rit),
                                 number(r.rin_bsn),
                                 r.rin_verzekerde,
                                 r.rin_refzorg,
                                 r.rin_bedrag.toString(2, u',')};
        for (int c = 0; c < values.size(); ++c)
            Lijst->setItem(i, c, infoCell(values[c]));
    }
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 1);
    m_filling = false;
    rowChanged();
}

void TFRetourInfo::moveTo(int row) { Lijst->setCurrentCell(row, 1); }

const ReturnInfoRow *TFRetourInfo::current() const
{
    const int r = Lijst ? Lijst->currentRow() : -1;
    return r >= 0 && r < m_rows.size() ? &m_rows[r] : nullptr;
}

void TFRetourInfo::rowChanged()
{
    const ReturnInfoRow *r = current();
    const bool ride = r && r->row.rin_rit > 0 && r->lsn_id > 0;
    for (QPushButton *b : {BtnRitinfo, BtnCrediteren, BtnNieuweRit, BtnCrediterenNieuw})
        b->setEnabled(ride);
    BtnVerwerkt->setEnabled(r != nullptr);
    BtnVerwijderen->setEnabled(r != nullptr);
    Toelichting1->setPlainText(r ? r->explanation1 : QString());
    Toelichting2->setPlainText(r ? r->explanation2 : QString());
    Toelichting3->setPlainText(r ? r->explanation3 : QString());
}

void TFRetourInfo::Zoeken()
{
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"));
    if (!text || text->isEmpty())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].row.rin_opmerking.contains(*text, Qt::CaseInsensitive))
            return moveTo(r);
}

void TFRetourInfo::ImporterenClick()
{
    Sluiten();
    FRetourBestand = new TFRetourBestand(m_db, m_company, this);
    FRetourBestand->exec();
    delete FRetourBestand.data();
    Openen();
}

void TFRetourInfo::Ritinfo()
{
    if (const ReturnInfoRow *r = current())
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this,
                          r->row.rin_rit);
}

void TFRetourInfo::Verwerkt()
{
    const ReturnInfoRow *r = current();
    if (!r)
        return;
    try {
        toggleHandled(m_db, m_company, r->rin_id);
    } catch (...) {
        platform::handleException(this);
    }
    Openen();
}

void TFRetourInfo::FilterBSN()
{
    if (const ReturnInfoRow *r = current()) {
        m_bsnFilter = r->row.rin_bsn;
        Sluiten();
        Openen();
    }
}

void TFRetourInfo::FilterCode()
{
    if (const ReturnInfoRow *r = current()) {
        m_codeFilter = r->row.rin_code1;
        Sluiten();
        Openen();
    }
}

void TFRetourInfo::FiltersUitschakelen()
{
    m_bsnFilter = 0;
    m_codeFilter = 0;
    Sluiten();
    Openen();
}

void TFRetourInfo::Verwijderen()
{
    const ReturnInfoRow *r = current();
    if (!r)
        return;
    const platform::Button answer = platform::showMessage(
        this, {.kind = platform::MessageKind::Question,
               .caption = QStringLiteral("Verwijderen regel"),
               .text = QStringLiteral("Wenst u deze regel te verwijderen?"),
               .buttons = platform::Button::Ok | platform::Button::Cancel,
               .defaultButton = platform::Button::Ok});
    if (answer != platform::Button::Ok)
        return;
    try {
        deleteReturnRow(m_db, m_company, r->rin_id);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRetourInfo::crediting(int copies)
{
    const ReturnInfoRow *r = current();
    if (!r || r->row.rin_rit <= 0 || r->lsn_id <= 0)
        return;
    try {
        creditRide(this, m_db, m_company, r->row.rin_rit, r->lsn_id, RideCopies(copies));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRetourInfo::Crediteren() { crediting(int(RideCopies::Credit)); }
void TFRetourInfo::CrediterenNieuw() { crediting(int(RideCopies::CreditAndNew)); }
void TFRetourInfo::NieuweRit() { crediting(int(RideCopies::New)); }

void TFRetourInfo::closeEvent(QCloseEvent *event)
{
    Sluiten();
    event->accept();
}

} // namespace invoicing::declarations
