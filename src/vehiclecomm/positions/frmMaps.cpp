#include "frmMaps.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

QPointer<vehiclecomm::TFMapkaart> FMapkaart;
QPointer<vehiclecomm::TFMapGegevens> FMapGegevens;
QPointer<vehiclecomm::TFVerkeersinfo> FVerkeersinfo;

namespace vehiclecomm {

TFMapkaart::TFMapkaart(const QList<MapStop> &stops, int r, bool g50, const QString &caption, QWidget *parent)
    : QDialog(parent), JvBDERitten(stops), richting(r), geen50(g50)
{
    setObjectName(QStringLiteral("FMapkaart"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Overzicht posities") : caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Zoomniveau"), this));
    Zoomniveau = new QSpinBox(this);
    Zoomniveau->setRange(5, 20);
    Zoomniveau->setValue(13);
    bar->addWidget(Zoomniveau);
    bar->addStretch();
    auto *close = new QPushButton(QStringLiteral("Afsluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);
    outer->addLayout(bar);
    Kaart = new platform::ui::MapPage(mapOptions({}, 13, false), this);
    outer->addWidget(Kaart, 1);
    connect(Zoomniveau, &QSpinBox::valueChanged, this, &TFMapkaart::build);
    build();
}

void TFMapkaart::build()
{
    Kaart->clear();
    Kaart->addMarkers(stopMarkers(JvBDERitten, geen50));
    if (const auto c = stopsCenter(JvBDERitten, richting))
        Kaart->setView(*c, Zoomniveau->value());
    else
        Kaart->fitBounds();
}

TFMapGegevens::TFMapGegevens(const QString &center, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMapGegevens"));
    setWindowTitle(QStringLiteral("Opzoeken MAP gegevens"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Afbreken"), this);
    cancel->setToolTip(QStringLiteral("Sluit venster, ritopdracht niet verwijderen"));
    auto *take = new QPushButton(QStringLiteral("Overnemen"), this);
    bar->addWidget(cancel);
    bar->addWidget(take);
    bar->addStretch();
    outer->addLayout(bar);
    Kaart = new platform::ui::MapPage(mapOptions(center, 11, false), this);
    outer->addWidget(Kaart, 1);
    // A click places the one marker and keeps its position in the page's two fields.
    Kaart->evaluate(QStringLiteral(
        "(function () { var f = document.createElement('div'); f.style.display = 'none';"
        " f.innerHTML = '<input id=\"latFld\"><input id=\"lngFld\">'; document.body.appendChild(f);"
        " var pin = null; zv.map.on('click', function (e) { if (pin) zv.map.removeLayer(pin);"
        " pin = L.marker(e.latlng).addTo(zv.map); document.getElementById('latFld').value = e.latlng.lat;"
        " document.getElementById('lngFld').value = e.latlng.lng; }); })();"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(take, &QPushButton::clicked, this, &TFMapGegevens::OvernemenClick);
    resize(800, 600);
}

std::optional<std::pair<double, double>> TFMapGegevens::pickedPosition(const QVariant &fields)
{
    const QVariantList v = fields.toList();
    bool a = false, b = false;
    const double lat = v.value(0).toString().toDouble(&a), lng = v.value(1).toString().toDouble(&b);
    if (!a || !b)
        return std::nullopt;
    return std::pair{lat, lng};
}

void TFMapGegevens::OvernemenClick()
{
    Kaart->evaluate(QStringLiteral("[document.getElementById('latFld').value, document.getElementById('lngFld').value]"),
                    [self = QPointer<TFMapGegevens>(this)](const QVariant &result) {
                        if (!self)
                            return;
                        const auto p = pickedPosition(result);
                        if (!p) {
                            platform::warning(self, QStringLiteral("Klik eerst een punt op de kaart aan"),
                                              QStringLiteral("Controle gegevens"));
                            return;
                        }
                        self->GoogleLatTo = p->first;
                        self->GoogleLongTo = p->second;
                        self->accept();
                    });
}

QString TFVerkeersinfo::address(const QString &con_land, const QString &general, const QString &belgian)
{
    return con_land == QLatin1String("BE") ? belgian : general;
}

TFVerkeersinfo::TFVerkeersinfo(platform::Db &db, int company, std::function<void(QWidget *)> dock, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FVerkeersinfo"));
    setWindowTitle(QStringLiteral("Verkeersinformatie"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    Browser = new platform::ui::WebView(this);
    grid->addWidget(Browser, 1, 1);
    grid->setColumnStretch(0, 37);
    grid->setColumnStretch(1, 925);
    grid->setColumnStretch(2, 37);
    grid->setRowStretch(0, 37);
    grid->setRowStretch(1, 925);
    grid->setRowStretch(2, 37);
    auto *sky = new QWidget(this);
    sky->setStyleSheet(QStringLiteral("background: #87CEEB"));
    sky->setLayout(grid);
    outer->addWidget(sky, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    docking = new platform::DockButtons(this, std::move(dock));
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close);
    outer->addLayout(bottom);
    const QString land = db.scalar(QStringLiteral("select con_land from constanten where con_bdr_id = :c"),
                                   {{QStringLiteral(":c"), company}})
                             .toString();
    auto &settings = shell::session().settings();
    Browser->setUrl(QUrl(address(land, settings.value(QStringLiteral("verkeersinformatie")).toString(),
                                 settings.value(QStringLiteral("verkeersinformatieBE")).toString())));
}

void TFVerkeersinfo::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace vehiclecomm
