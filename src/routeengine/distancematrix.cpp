// Road distances from the web distance-matrix service.
#include "services.h"

#include <platform/http.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace routeengine {

namespace {

// The pause before a request: the event loop keeps running, so a long run stays responsive.
void pauseHandlingEvents(int ms)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(quint64(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

DistanceMatrixService::DistanceMatrixService(QString baseUrl, Pause pause)
    : m_baseUrl(std::move(baseUrl)), m_pause(pause ? std::move(pause) : Pause(pauseHandlingEvents))
{
}

std::optional<DrivingLeg> DistanceMatrixService::leg(double latFrom, double lonFrom, double latTo, double lonTo)
{
    // Nothing lies between two equal positions: a leg of nothing, known without asking.
    if (latFrom == latTo && lonFrom == lonTo)
        return DrivingLeg{0, 0};
    if (m_baseUrl.isEmpty())
        return std::nullopt;
    m_pause(200);
    platform::HttpRequest request;
    request.url = platform::joinUrl(m_baseUrl, distanceMatrixQuery(latFrom, lonFrom, latTo, lonTo));
    request.timeoutMs = 15000;
    const platform::HttpResponse answer = platform::httpPerform(request);
    if (!answer.success())
        return std::nullopt;
    return readDistanceMatrix(QString::fromUtf8(answer.body));
}

} // namespace routeengine
