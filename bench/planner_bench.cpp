// The planner widget: a day of 200 vehicles with 5,000 bars filled into the model and
// painted the first time offscreen (goal under 100 ms), and one scroll step repainted
// (goal under 16 ms).
#include <platform/planner/plannermodel.h>
#include <platform/ui/plannerview.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

using namespace platform::planner;

constexpr int kVehicles = 200, kBars = 5000;

void fill(PlannerModel &m, const QDate &day)
{
    m.clearBars();
    m.setFirstDay(day);
    m.setDays(1);
    QList<Resource> resources;
    resources.reserve(kVehicles);
    for (int v = 0; v < kVehicles; ++v)
        resources.append({v + 1, QString::number(v + 100)});
    m.setResources(resources);
    m.setSlots(displaySettings(6, 23, 15));
    for (int i = 0; i < kBars; ++i) {
        Bar b;
        b.id = i + 1;
        b.resource = i % kVehicles;
        const int slot = (i / kVehicles) * 40 + 360;   // 25 rides a vehicle, from 06:00 on
        b.start = QDateTime(day, QTime(0, 0)).addSecs(slot * 60);
        b.end = b.start.addSecs(30 * 60);
        b.caption = QStringLiteral("Ophalen bij de hoofdingang");
        b.text = QStringLiteral("Opmerking\nJansen");
        b.completion = i % 100;
        b.flashing = i % 97 == 0;
        b.icons = {21};
        m.addBar(b);
    }
}

void BM_PlannerFillAndFirstPaint(benchmark::State &state)
{
    const QDate day = QDate::currentDate();
    QImage image(1366, 768, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        platform::PlannerView view;
        view.resize(1366, 768);
        fill(view.model(), day);
        view.modelChanged();
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlannerFillAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PlannerScrollRepaint(benchmark::State &state)
{
    platform::PlannerView view;
    view.resize(1366, 768);
    view.setScaleToFit(false);   // room for scrolling both ways
    fill(view.model(), QDate::currentDate());
    view.modelChanged();
    QImage image(1366, 768, QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&image);
    QScrollBar *bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * 120) % std::max(1, bar->maximum()));
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlannerScrollRepaint)->Unit(benchmark::kMillisecond);

} // namespace
