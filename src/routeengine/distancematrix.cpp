// Road distances from the web distance-matrix service.
#include "services.h"

#include <platform/http.h>

#include <QDateTime>
#include <QThread>

namespace routeengine {

std::optional<DrivingLeg> DistanceMatrixService::leg(double latFrom, double lonFrom, double latTo, double lonTo)
{
    if (m_baseUrl.isEmpty())
        return std::nullopt;
    const qint64 wait = m_lastRequest + 200 - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0)
        QThread::msleep(quint64(wait));
    platform::HttpRequest request;
    request.url = platform::joinUrl(m_baseUrl, distanceMatrixQuery(latFrom, lonFrom, latTo, lonTo));
    request.timeoutMs = 15000;
    const platform::HttpResponse answer = platform::httpPerform(request);
    m_lastRequest = QDateTime::currentMSecsSinceEpoch();
    if (!answer.success())
        return std::nullopt;
    return readDistanceMatrix(QString::fromUtf8(answer.body));
}

} // namespace routeengine
