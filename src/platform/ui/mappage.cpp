#include "mappage.h"

#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>
#include <QVBoxLayout>

namespace platform::ui {

QString jsLiteral(const QVariant &value)
{
    QJsonValue json;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("null");
    case QMetaType::Bool:
        json = value.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        json = value.toDouble();
        break;
    default:
        json = QJsonValue::fromVariant(value);
    }
    // Wrapped in an array so a single string or number is written as JSON too.
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact));
    text = text.mid(1, text.size() - 2);
    text.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    text.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    text.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return text;
}

QString jsCall(const QString &function, const QVariantList &arguments)
{
    QStringList literals;
    literals.reserve(arguments.size());
    for (const QVariant &a : arguments)
        literals << jsLiteral(a);
    return function + u'(' + literals.join(u',') + u')';
}

namespace {

constexpr auto clickPrefix = "zorvan-marker:";

QVariantMap pointMap(const MapPoint &p)
{
    return {{QStringLiteral("lat"), p.lat}, {QStringLiteral("lon"), p.lon}};
}

QVariantMap markerMap(const MapMarker &m)
{
    return {{QStringLiteral("id"), m.id},           {QStringLiteral("lat"), m.lat},
            {QStringLiteral("lon"), m.lon},         {QStringLiteral("popup"), m.popup},
            {QStringLiteral("tooltip"), m.tooltip}, {QStringLiteral("label"), m.label},
            {QStringLiteral("color"), m.color}};
}

// The page's own script: every value reaches it as a literal argument, and texts are put in
// the page as text nodes, never as markup.
const char *const pageScript = R"JS(
var zv = (function () {
  var map = L.map('kaart', { zoomControl: true, minZoom: 1, maxZoom: 19 });
  var layer = zv_options.clustering && L.markerClusterGroup ? L.markerClusterGroup() : L.featureGroup();
  var lines = L.featureGroup();
  layer.addTo(map); lines.addTo(map);
  map.setView([zv_options.lat, zv_options.lon], zv_options.zoom);
  if (zv_options.tiles)
    L.tileLayer(zv_options.tiles, { maxZoom: 19, attribution: zv_options.attribution || '' }).addTo(map);
  function textNode(t) {
    var d = document.createElement('div');
    d.style.whiteSpace = 'pre-line';
    d.textContent = t;
    return d;
  }
  var count = 0;
  return {
    map: map,
    marker: function (m) {
      var options = {};
      if (m.label) {
        var s = document.createElement('div');
        s.className = 'zv-label';
        s.textContent = m.label;
        if (m.color) s.style.background = m.color;
        options.icon = L.divIcon({ html: s, className: '', iconSize: [24, 24], iconAnchor: [12, 12] });
      }
      var k = L.marker([m.lat, m.lon], options);
      if (m.popup) k.bindPopup(textNode(m.popup));
      if (m.tooltip) k.bindTooltip(m.tooltip.replace(/[&<>"']/g, function (c) {
        return '&#' + c.charCodeAt(0) + ';'; }));
      k.on('click', function () { console.log('zorvan-marker:' + m.id); });
      layer.addLayer(k);
      count++;
    },
    line: function (l) {
      var p = l.points.map(function (q) { return [q.lat, q.lon]; });
      var o = L.polyline(p, { color: l.color || '#1f5fbf', weight: l.weight || 4 });
      if (l.tooltip) o.bindTooltip(l.tooltip.replace(/[&<>"']/g, function (c) {
        return '&#' + c.charCodeAt(0) + ';'; }));
      lines.addLayer(o);
    },
    fit: function () {
      var b = L.latLngBounds([]);
      if (layer.getLayers().length) b.extend(layer.getBounds());
      if (lines.getLayers().length) b.extend(lines.getBounds());
      if (b.isValid()) map.fitBounds(b, { padding: [20, 20], maxZoom: 16 });
    },
    view: function (lat, lon, zoom) { map.setView([lat, lon], zoom); },
    clear: function () { layer.clearLayers(); lines.clearLayers(); count = 0; },
    markerCount: function () { return count; }
  };
})();
)JS";

} // namespace

MapPage::MapPage(QWidget *parent) : MapPage(Options{}, parent) {}

MapPage::MapPage(const Options &options, QWidget *parent) : WebView(parent), m_options(options)
{
    // Marker clicks come back as a console line of the page's own script.
    connect(this, &WebView::consoleMessage, this, [this](const QString &message) {
        if (message.startsWith(QLatin1String(clickPrefix)))
            emit markerClicked(message.mid(int(qstrlen(clickPrefix))).toInt());
    });
    // The page comes from a local folder; tiles, when set, are the only thing fetched.
    setLocalContentAccess(true, !options.tileUrl.isEmpty());
    connect(this, &WebView::loadFinished, this, &MapPage::onLoaded);
    setHtml(pageHtml(options), QUrl::fromLocalFile(scriptFolder() + u'/'));
}

QString MapPage::scriptFolder()
{
    const QString overridden = qEnvironmentVariable("ZORVAN_LEAFLET_DIR");
    return QDir::cleanPath(overridden.isEmpty() ? QStringLiteral("/usr/share/javascript/leaflet") : overridden);
}

QString MapPage::pageHtml(const Options &o)
{
    const QVariantMap options{{QStringLiteral("clustering"), o.clustering},
                              {QStringLiteral("tiles"), o.tileUrl},
                              {QStringLiteral("attribution"), o.attribution},
                              {QStringLiteral("lat"), o.center.lat},
                              {QStringLiteral("lon"), o.center.lon},
                              {QStringLiteral("zoom"), o.zoom}};
    QString cluster;
    if (o.clustering)
        cluster = QStringLiteral("<link rel=\"stylesheet\" href=\"MarkerCluster.css\">"
                                 "<link rel=\"stylesheet\" href=\"MarkerCluster.Default.css\">"
                                 "<script src=\"leaflet.markercluster.js\"></script>");
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<link rel=\"stylesheet\" href=\"leaflet.css\">"
                          "<script src=\"leaflet.js\"></script>%1"
                          "<style>html,body,#kaart{margin:0;height:100%;width:100%}"
                          ".zv-label{width:22px;height:22px;border-radius:11px;border:1px solid #333;"
                          "background:#ffd54f;font:bold 11px sans-serif;text-align:center;line-height:22px}"
                          "</style></head><body><div id=\"kaart\"></div>"
                          "<script>var zv_options = %2;%3</script></body></html>")
        .arg(cluster, jsLiteral(options), QString::fromUtf8(pageScript));
}

void MapPage::onLoaded(bool ok)
{
    if (m_ready)
        return;
    // A page whose scripts were missing has no `zv`: report that rather than run into it.
    runJavaScript(QStringLiteral("typeof zv === 'object'"), [this, ok](const QVariant &v) {
        const bool usable = ok && v.toBool();
        m_ready = usable;
        const auto pending = std::exchange(m_pending, {});
        if (usable)
            for (const auto &[script, done] : pending)
                evaluate(script, done);
        emit ready(usable);
    });
}

void MapPage::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    if (!m_ready) {
        m_pending.append({script, std::move(done)});
        return;
    }
    runJavaScript(script, std::move(done));
}

void MapPage::addMarker(const MapMarker &marker)
{
    evaluate(jsCall(QStringLiteral("zv.marker"), {markerMap(marker)}));
}

void MapPage::addMarkers(const QList<MapMarker> &markers)
{
    QStringList calls;
    for (const MapMarker &m : markers)
        calls << jsCall(QStringLiteral("zv.marker"), {markerMap(m)});
    if (!calls.isEmpty())
        evaluate(calls.join(u';'));
}

void MapPage::addLine(const MapLine &line)
{
    QVariantList points;
    for (const MapPoint &p : line.points)
        points << pointMap(p);
    evaluate(jsCall(QStringLiteral("zv.line"), {QVariantMap{{QStringLiteral("points"), points},
                                                           {QStringLiteral("color"), line.color},
                                                           {QStringLiteral("weight"), line.weight},
                                                           {QStringLiteral("tooltip"), line.tooltip}}}));
}

void MapPage::setView(const MapPoint &center, int zoom)
{
    evaluate(jsCall(QStringLiteral("zv.view"), {center.lat, center.lon, zoom}));
}

void MapPage::fitBounds()
{
    evaluate(QStringLiteral("zv.fit()"));
}

void MapPage::clear()
{
    evaluate(QStringLiteral("zv.clear()"));
}

void showPointOnMap(QWidget *parent, const QString &title, const MapMarker &marker)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("FLocatiebepaling"));
    window.setWindowTitle(title);
    window.resize(900, 700);
    auto *layout = new QVBoxLayout(&window);
    MapPage::Options options;
    options.center = {marker.lat, marker.lon};
    options.zoom = 15;
    auto *map = new MapPage(options, &window);
    map->setObjectName(QStringLiteral("WebBrowser1"));
    map->addMarker(marker);
    layout->addWidget(map);
    window.exec();
}

} // namespace platform::ui
