// The distribution dialog.
#include "frmRoutesVerdelen.h"

#include "geo.h"
#include "report.h"
#include "services.h"

#include <shell/host/session.h>
#include <shell/settings/settingsfile.h>

#include <platform/exceptions.h>
#include <platform/programfolder.h>
#include <platform/prompts.h>
#include <platform/xlsx.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace routegenerator {

namespace {

QSlider *track(int min, int max, int value, const QString &text, QFormLayout *form, const QString &label, const QString &hint = {})
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setRange(min, max);
    s->setValue(value);
    s->setToolTip(hint);
    auto *shown = new QLabel(text.arg(value));
    QObject::connect(s, &QSlider::valueChanged, shown, [shown, text](int v) { shown->setText(text.arg(v)); });
    auto *row = new QHBoxLayout;
    row->addWidget(s, 1);
    row->addWidget(shown);
    form->addRow(label, row);
    return s;
}

bool storedBoolean(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("TRUE") || t == QLatin1String("YES") || t == QLatin1String("Y");
}

} // namespace

TFExcelImporteren::TFExcelImporteren(platform::Db &db, int company, int b, QWidget *parent)
    : QDialog(parent), batch(b), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FExcelImporteren"));
    setWindowTitle(QStringLiteral("Kavri Zorvan route generator"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Instellingen route generator"), this));
    auto *form = new QFormLayout;
    rouKinderen = new QCheckBox(QStringLiteral("Kinderen mogen bij volwassenen in de bus"), this);
    rouControleTijden = new QCheckBox(QStringLiteral("Inschakelen wanneer geen variatie op het tijdstip op locatie is toegestaan"), this);
    rouControleTijden->setToolTip(rouControleTijden->text());
    rouChkExcel = new QCheckBox(QStringLiteral("Resultaten na afloop exporteren naar Excel"), this);
    chkSnel = new QCheckBox(QStringLiteral("Snelle interne berekeningsmethode uitvoeren (minder nauwkeurig)"), this);
    for (QCheckBox *c : {rouKinderen, rouControleTijden, rouChkExcel, chkSnel})
        form->addRow(c);
    rouMaxReistijdExtra = new QLineEdit(QStringLiteral("0.0"), this);
    rouMaxReistijdExtra->setToolTip(QStringLiteral("Maximale extra tijd in route boven directe reistijd"));
    form->addRow(QStringLiteral("Maximum extra reistijd bovenop rechtstreekse reistijd van A naar B"), rouMaxReistijdExtra);
    roumaxvertrek = new QLineEdit(QStringLiteral("00:00"), this);
    roumaxvertrek->setToolTip(QStringLiteral("Maximale ophaaltijd binnen de route van alle adressen"));
    form->addRow(QStringLiteral("Maximale ophaaltijd binnen de route"), roumaxvertrek);
    rouMaxAfstand = track(10, 60, 10, QStringLiteral("KM: %1"), form, QStringLiteral("Maximum afstand tussen locaties in kilometers"));
    rouReistijd = track(0, 90, 60, QStringLiteral("MIN: %1"), form, QStringLiteral("Maximum reistijd van de passagier in minuten"));
    rouTijdsmarge = track(0, 90, 15, QStringLiteral("MIN: %1"), form,
                          QStringLiteral("Maximale tijd te vroeg of te laat bij de reiziger in minuten"));
    roumaxinuit = track(0, 30, 5, QStringLiteral("MIN: %1"), form, QStringLiteral("Maximale in- en uitstaptijd per route"));
    layout->addLayout(form);

    btn_open = new QPushButton(QStringLiteral("ROUTES OPBOUWEN EN RAPPORTEN BIJWERKEN"), this);
    connect(btn_open, &QPushButton::clicked, this, [this] { btn_openClick(); });
    layout->addWidget(btn_open);
    ColorPanel = new QLabel(QStringLiteral("0"), this);
    ColorPanel->setAlignment(Qt::AlignCenter);
    ColorPanel->setAutoFillBackground(true);
    layout->addWidget(ColorPanel);
    ProgressBar1 = new QProgressBar(this);
    ProgressRoutesVerdelen = new QProgressBar(this);
    Statusbar = new QProgressBar(this);
    Statusbar->setRange(0, 5);
    Statusbar->setValue(0);
    for (QProgressBar *p : {ProgressBar1, ProgressRoutesVerdelen, Statusbar})
        layout->addWidget(p);
    layout->addWidget(new QLabel(QStringLiteral("Logboek"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    auto *cancel = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignRight);

    // The settings of the last run on this workstation.
    const shell::SettingsFileContents s = shell::readSettingsFile(settingsPath(), objectName());
    const auto entry = [&](const char *key) { return s.entries.value(QLatin1String(key)); };
    for (auto [key, box] : {std::pair{"rouChkExcel.Checked", rouChkExcel}, {"rouControleTijden.Checked", rouControleTijden},
                            {"rouKinderen.Checked", rouKinderen}})
        if (s.entries.contains(QLatin1String(key)))
            box->setChecked(storedBoolean(entry(key)));
    for (auto [key, slider] : {std::pair{"rouMaxAfstand.Position", rouMaxAfstand}, {"roumaxinuit.Position", roumaxinuit},
                               {"rouReistijd.Position", rouReistijd}, {"rouTijdsmarge.Position", rouTijdsmarge}})
        if (s.entries.contains(QLatin1String(key)))
            slider->setValue(entry(key).toInt());
    if (s.entries.contains(QStringLiteral("rouMaxReistijdExtra.Text")))
        rouMaxReistijdExtra->setText(entry("rouMaxReistijdExtra.Text"));
    if (s.entries.contains(QStringLiteral("roumaxvertrek.Text")))
        roumaxvertrek->setText(entry("roumaxvertrek.Text"));
}

TFExcelImporteren::~TFExcelImporteren()
{
    const auto b = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    shell::writeSettingsFile(settingsPath(), objectName(),
                             {{QStringLiteral("rouChkExcel.Checked"), b(rouChkExcel)},
                              {QStringLiteral("rouControleTijden.Checked"), b(rouControleTijden)},
                              {QStringLiteral("rouKinderen.Checked"), b(rouKinderen)},
                              {QStringLiteral("rouMaxAfstand.Position"), QString::number(rouMaxAfstand->value())},
                              {QStringLiteral("roumaxinuit.Position"), QString::number(roumaxinuit->value())},
                              {QStringLiteral("rouMaxReistijdExtra.Text"), rouMaxReistijdExtra->text()},
                              {QStringLiteral("roumaxvertrek.Text"), roumaxvertrek->text()},
                              {QStringLiteral("rouReistijd.Position"), QString::number(rouReistijd->value())},
                              {QStringLiteral("rouTijdsmarge.Position"), QString::number(rouTijdsmarge->value())}});
}

QString TFExcelImporteren::settingsPath() const
{
    return QDir(shell::session().programFolder()).filePath(QStringLiteral("ZRVROUGEN.XML"));
}

routeengine::DistributionSettings TFExcelImporteren::runSettings() const
{
    const double extra = QString(rouMaxReistijdExtra->text().trimmed()).replace(u',', u'.').toDouble();
    return {.kinderenbijvolwassenen = rouKinderen->isChecked(),
            .maximumafstand = rouMaxAfstand->value(),
            .maxreistijd = extra,
            .maxvertrek = roumaxvertrek->text().trimmed(),
            .maxinuit = roumaxinuit->value(),
            .controleertijd = rouControleTijden->isChecked(),
            .tijdsmarge = rouTijdsmarge->value(),
            .maxreistijdminuten = rouReistijd->value()};
}

void TFExcelImporteren::btn_openClick(routeengine::DistanceProvider *distances)
{
    setFastEstimate(chkSnel->isChecked());
    bool ok = false;
    QString(rouMaxReistijdExtra->text().trimmed()).replace(u',', u'.').toDouble(&ok);
    if (!ok) {
        platform::warning(this, QStringLiteral("'%1' is geen geldig getal voor de maximum extra reistijd").arg(rouMaxReistijdExtra->text()),
                          kCheckCaption);
        return;
    }
    Memo1->clear();
    Statusbar->setValue(0);
    int routes = 0;
    const auto colour = [this](const QColor &c) {
        QPalette p = ColorPanel->palette();
        p.setColor(QPalette::Window, c);
        ColorPanel->setPalette(p);
    };
    colour(Qt::green);
    try {
        const routeengine::DistributionSettings settings = runSettings();
        std::unique_ptr<routeengine::DistanceProvider> own;
        if (!distances) {
            own = programDistances();
            distances = own.get();
        }
        ProgressBar1->setRange(0, 0);
        const routeengine::DistributionResult result =
            runDistribution(m_db, m_company, batch, settings, *distances, [&] {
                ProgressBar1->setValue(ProgressBar1->value() + 1);
                QApplication::processEvents();
                return true;
            });
        Statusbar->setValue(4);
        routes = int(result.routes.size());
        ColorPanel->setText(QString::number(routes));
        Memo1->setPlainText(result.log.join(u'\n'));
        if (rouChkExcel->isChecked()) {
            QString path = reportPath;
            if (path.isEmpty())
                path = platform::chooseXlsxFile(this, QStringLiteral("Verdelingsrapport"), platform::programFolder(),
                                                QStringLiteral("Excel bestanden"));
            if (!path.isEmpty())
                if (const QString error = platform::writeXlsx(platform::withXlsxSuffix(path), distributionReport(result)); !error.isEmpty())
                    platform::warning(this, error);
        }
        Statusbar->setValue(5);
        colour(Qt::white);
        accept();
    } catch (const routeengine::DistanceError &e) {
        colour(Qt::white);
        Memo1->appendPlainText(e.text());
        platform::warning(this, e.text() + QStringLiteral("\nDe routes zijn niet bijgewerkt."), QStringLiteral("Routes genereren"));
    } catch (...) {
        colour(Qt::white);
        platform::handleException(this);
    }
}

} // namespace routegenerator
