#include "frmKasbladregel.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/ui/formkit.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<personnel::TFKasbladregel> FKasbladregel;

namespace personnel {

namespace {
const QString kMoney = QStringLiteral("##0.00");
} // namespace

// ---- TFKasbladregel ------------------------------------------------------------------------------

TFKasbladregel::TFKasbladregel(platform::Db &db, int company, int user, int chauffeurId, int kasId,
                               QWidget *parent)
    : QDialog(parent), chauffeur(chauffeurId), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FKasbladregel"));
    setWindowTitle(QStringLiteral("Kasbladregel toevoegen"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    Datum = dateEditor(this, QDate::currentDate());
    form->addRow(QStringLiteral("Datum "), Datum);
    auto *sheet = new QHBoxLayout;
    Nummer = new platform::ValueCombo(this);
    Nummer->setToolTip(QStringLiteral("Selecteer kasboeknummer"));
    NieuwBlad = new QSpinBox(this);
    NieuwBlad->setRange(0, 999999);
    NieuwBlad->setReadOnly(true);
    NieuwBlad->hide();
    BtnPlus = new QPushButton(QStringLiteral("+"), this);
    BtnPlus->setToolTip(QStringLiteral("Nieuw nummer toevoegen"));
    sheet->addWidget(Nummer, 1);
    sheet->addWidget(NieuwBlad, 1);
    sheet->addWidget(BtnPlus);
    form->addRow(QStringLiteral("Nummer"), sheet);
    Omschrijving = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Omschrijving"), Omschrijving);
    Bedrag = new platform::DecimalField(this);
    Bedrag->setRange(-99999999, 99999999);
    form->addRow(QStringLiteral("Bedrag"), Bedrag);
    auto *kinds = new QHBoxLayout;
    Bij = new QRadioButton(QStringLiteral("Bij"), this);
    Af = new QRadioButton(QStringLiteral("Af"), this);
    auto *group = new QButtonGroup(this);
    group->addButton(Bij, 0);
    group->addButton(Af, 1);
    kinds->addWidget(Bij);
    kinds->addWidget(Af);
    kinds->addStretch();
    form->addRow(QStringLiteral("Soort boeking"), kinds);
    Standaardtekst = new platform::ValueCombo(this);
    form->addRow(QStringLiteral("Standaardtekst"), Standaardtekst);
    Aangemaakt = new QLabel(this);
    form->addRow(QStringLiteral("Aangemaakt op"), Aangemaakt);
    Bron = new QLabel(this);
    form->addRow(QStringLiteral("Bron"), Bron);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Afbreken"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(BtnPlus, &QPushButton::clicked, this, &TFKasbladregel::NieuwNummer);
    connect(ok, &QPushButton::clicked, this, &TFKasbladregel::OKClick);
    connect(cancel, &QPushButton::clicked, this, &TFKasbladregel::AfbrekenClick);
    connect(Standaardtekst, &QComboBox::activated, this, &TFKasbladregel::StandaardtekstGekozen);

    std::optional<CashLine> line;
    if (kasId != 0)
        line = cashLine(db, company, kasId);
    m_line = line ? *line : newCashLine(chauffeur, user, QDate::currentDate());
    Nummer->addChoice(0, cashPeriod(0, m_line.kas_datum));
    for (const platform::LookupItem &s : cashSheets(db, chauffeur))
        if (s.key.toInt() != 0)
            Nummer->addChoice(s.key, s.text);
    Standaardtekst->addChoice(0, QString());
    m_texts = cashTexts(db, company);
    for (const CashText &t : std::as_const(m_texts))
        Standaardtekst->addChoice(t.art_id, t.artikel);
    Datum->setDate(m_line.kas_datum);
    Nummer->setValue(m_line.kas_blad);
    Omschrijving->setPlainText(m_line.kas_omschrijving);
    Bedrag->setFieldValue(m_line.bedrag.toDouble());
    (m_line.soort == CashKind::Af ? Af : Bij)->setChecked(true);
    Aangemaakt->setText(m_line.kas_aangemaakt.toString(QStringLiteral("dd-MM-yyyy")));
    Bron->setText(cashSource(m_line.kas_bron));
}

TFKasbladregel::~TFKasbladregel() = default;

void TFKasbladregel::NieuwNummer()
{
    m_line.newSheet = true;
    Nummer->hide();
    NieuwBlad->setValue(nextCashSheet(m_db, chauffeur));
    NieuwBlad->show();
}

void TFKasbladregel::StandaardtekstGekozen(int index)
{
    if (index <= 0 || index > m_texts.size())
        return;
    const CashText &t = m_texts.at(index - 1);
    Omschrijving->setPlainText(t.art_tekst);
    Bedrag->setFieldValue(t.art_prijs.toDouble());
}

void TFKasbladregel::OKClick()
{
    CashLine line = m_line;
    line.kas_datum = Datum->date();
    line.kas_blad = Nummer->value().toInt();
    line.kas_omschrijving = Omschrijving->toPlainText();
    line.bedrag = platform::Decimal::fromVariant(Bedrag->fieldValue());
    line.soort = Af->isChecked() ? CashKind::Af : CashKind::Bij;
    if (const std::optional<QString> refusal = cashLineRefusal(line)) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"),
                                     *refusal, platform::Button::Ok, platform::Button::Ok});
        return;
    }
    try {
        const int id = storeCashLine(m_db, m_company, line);
        if (id == 0) {
            platform::warning(this, QStringLiteral("Dit record bestaat niet meer"),
                              QStringLiteral("Controle gegevens"));
            return;
        }
        m_line.kas_id = id;
    } catch (...) {
        platform::handleException(this);
        return;
    }
    doorgaan = true;
    accept();
}

void TFKasbladregel::AfbrekenClick()
{
    doorgaan = false;
    reject();
}

// ---- CashBookPage --------------------------------------------------------------------------------

CashBookPage::CashBookPage(platform::Db &db, int company, int user, QWidget *parent)
    : ListPage(parent), m_db(db), m_company(company), m_user(user)
{
    setObjectName(QStringLiteral("Kasboek"));
    const auto money = [](const char *column) {
        return [column](const platform::RecordView &r) {
            return platform::Decimal::fromVariant(r.value(QLatin1String(column)))
                .toString(2, QLatin1Char(','));
        };
    };
    setColumns(
        {{QStringLiteral("kas_blad"), QStringLiteral("Periode"),
          [](const platform::RecordView &r) {
              return cashPeriod(r.value(QStringLiteral("kas_blad")),
                                r.value(QStringLiteral("kas_datum")).toDate());
          }},
         {QStringLiteral("kas_datum"), QStringLiteral("Datum"),
          [](const platform::RecordView &r) {
              return r.value(QStringLiteral("kas_datum")).toDate().toString(QStringLiteral("dd-MM-yyyy"));
          }},
         {QStringLiteral("kas_blad"), QStringLiteral("Blad"), {}},
         {QStringLiteral("kas_bedrag_plus"), QStringLiteral("Bij"), money("kas_bedrag_plus")},
         {QStringLiteral("kas_bedrag_min"), QStringLiteral("Af"), money("kas_bedrag_min")},
         {QStringLiteral("kas_omschrijving"), QStringLiteral("Omschrijving"),
          [](const platform::RecordView &r) {
              return r.value(QStringLiteral("kas_omschrijving")).toString().left(100);
          }},
         {QStringLiteral("por_naam"), QStringLiteral("Aangemaakt door"), {}},
         {QStringLiteral("kas_aangemaakt"), QStringLiteral("Boeking"),
          [](const platform::RecordView &r) {
              return r.value(QStringLiteral("kas_aangemaakt"))
                  .toDate()
                  .toString(QStringLiteral("dd-MM-yyyy"));
          }},
         {QStringLiteral("kas_bron"), QStringLiteral("Bron"),
          [](const platform::RecordView &r) { return cashSource(r.value(QStringLiteral("kas_bron"))); }}});
    addButton(QStringLiteral("Toevoegen"), {}, [this] { Toevoegen(); });
    addButton(QStringLiteral("Verwijderen"), {}, [this] { Verwijderen(); });
    addButton(QStringLiteral("Wijzigen"), {}, [this] { Wijzigen(); });
    addButton(QStringLiteral("Afdrukken"), {}, [this] { Afdrukken(); });
    connect(this, &ListPage::activated, this, &CashBookPage::Wijzigen);
}

void CashBookPage::showStaff(int chfId, const QString &zoeknaam)
{
    m_chfId = chfId;
    m_zoeknaam = zoeknaam;
    reload();
}

void CashBookPage::reload(const QVariant &keep)
{
    try {
        setRecords(m_chfId ? cashLinesOf(m_db, m_company, m_chfId) : platform::RecordSet{},
                   QStringLiteral("kas_id"), keep);
    } catch (...) {
        platform::handleException(this);
    }
}

void CashBookPage::Toevoegen()
{
    if (m_chfId == 0)
        return;
    FKasbladregel = new TFKasbladregel(m_db, m_company, m_user, m_chfId, 0, this);
    FKasbladregel->exec();
    if (FKasbladregel->doorgaan)
        reload(FKasbladregel->kasId());
    delete FKasbladregel.data();
}

void CashBookPage::Wijzigen()
{
    const int id = value(QStringLiteral("kas_id")).toInt();
    if (m_chfId == 0 || id == 0)
        return;
    FKasbladregel = new TFKasbladregel(m_db, m_company, m_user, m_chfId, id, this);
    FKasbladregel->exec();
    if (FKasbladregel->doorgaan)
        reload(id);
    delete FKasbladregel.data();
}

void CashBookPage::Verwijderen()
{
    const int id = value(QStringLiteral("kas_id")).toInt();
    if (m_chfId == 0 || id == 0 ||
        !platform::askYesNo(this, QStringLiteral("Wenst u de boeking te verwijderen?"),
                            QStringLiteral("Verwijderen boeking")))
        return;
    try {
        deleteCashLine(m_db, m_company, id);
    } catch (...) {
        platform::handleException(this);
    }
    reload();
}

void CashBookPage::Afdrukken()
{
    if (m_chfId == 0)
        return;
    const int chfId = m_chfId, company = m_company;
    platform::report::previewOrTell(
        this, m_db, [this] { return cashBookLayout(m_db.dialect(), m_zoeknaam); },
        [chfId, company](platform::report::DatasetParameters &p) {
            p.setParameter(QStringLiteral("Chauffeur"), chfId);
            p.setParameter(QStringLiteral("Bedrijf"), company);
        });
}

platform::report::Layout cashBookLayout(const platform::Dialect &dialect, const QString &naam)
{
    using namespace platform::report;
    Layout l;
    l.title = QStringLiteral("Overzicht kasboek");
    l.previewFitsPage = true;
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset lines;
    lines.name = QStringLiteral("ADOKasboek");
    lines.sql =
        QStringLiteral(
            "select cast(coalesce(kas_blad, 0) as varchar(12)) || '/' || cast(%1 as varchar(4)) as periode,"
            " kas_id, kas_datum, kas_blad, kas_bedrag_plus, kas_bedrag_min,"
            " coalesce(kas_omschrijving, '') as kas_omschrijving, kas_aangemaakt, kas_bron,"
            " case kas_bron when 0 then 'Handmatig' when 1 then 'Automatisch' else '' end as fakebron,"
            " (kas_bedrag_plus - kas_bedrag_min) as verschil from kasboek"
            " inner join chauffeurs on chf_id = kas_chf_id"
            " where kas_chf_id = :Chauffeur and chf_bdr_id = :Bedrijf order by kas_blad, kas_datum, kas_id")
            .arg(dialect.datePart(platform::Dialect::Part::Year, QStringLiteral("kas_datum")));
    lines.parameters = {{QStringLiteral("Chauffeur"), QStringLiteral("integer"), 0},
                        {QStringLiteral("Bedrijf"), QStringLiteral("integer"), 0}};
    l.datasets = {lines};
    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 20;
    header.elements = {textElement(0, 0, 100, QStringLiteral("Overzicht kasboek"), true),
                       textElement(100, 0, w - 100, naam, true, Align::Right),
                       textElement(0, 12, 22, QStringLiteral("Datum"), true),
                       textElement(24, 12, 20, QStringLiteral("Periode"), true),
                       textElement(46, 12, 90, QStringLiteral("Omschrijving"), true),
                       textElement(138, 12, 16, QStringLiteral("Bij"), true, Align::Right),
                       textElement(156, 12, 16, QStringLiteral("Af"), true, Align::Right),
                       textElement(174, 12, w - 174, QStringLiteral("Bron"), true),
                       lineElement(18, w)};
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = lines.name;
    detail.height = 6;
    Element description = fieldElement(46, 0.5, 90, QStringLiteral("kas_omschrijving"));
    description.wrap = true;
    detail.elements = {
        fieldElement(0, 0.5, 22, QStringLiteral("kas_datum"), QStringLiteral("dd-MM-yyyy")),
        fieldElement(24, 0.5, 20, QStringLiteral("periode")),
        description,
        fieldElement(138, 0.5, 16, QStringLiteral("kas_bedrag_plus"), kMoney, {}, Align::Right),
        fieldElement(156, 0.5, 16, QStringLiteral("kas_bedrag_min"), kMoney, {}, Align::Right),
        fieldElement(174, 0.5, w - 174, QStringLiteral("fakebron"))};
    Band summary;
    summary.kind = BandKind::Summary;
    summary.height = 14;
    summary.elements = {
        lineElement(0, w),
        calcElement(138, 2, 16, QStringLiteral("kas_bedrag_plus"), CalcFunc::Sum, kMoney, lines.name),
        calcElement(156, 2, 16, QStringLiteral("kas_bedrag_min"), CalcFunc::Sum, kMoney, lines.name),
        textElement(100, 8, 36, QStringLiteral("Kastotaal:  "), true),
        calcElement(138, 8, 16, QStringLiteral("verschil"), CalcFunc::Sum, kMoney, lines.name)};
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 8;
    footer.elements = {
        lineElement(0, w), textElement(0, 2, 70, QStringLiteral("Kavri Zorvan Business Suite")),
        sysDataElement(80, 2, 30, SysDataKind::PageNumber, {}, Align::Center),
        sysDataElement(w - 70, 2, 70, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "), Align::Right)};
    l.bands = {header, detail, summary, footer};
    return l;
}

} // namespace personnel
