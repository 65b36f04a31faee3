// Outside calls against a loopback service that answers badly: how long a SOAP answer nested
// 200,000 deep holds the call before it is refused (goal: well under a second), and the longest
// stretch the user-interface thread stands still while a call waits on a service that does not
// answer (goal: under 100 ms).
#include "benchsize.h"

#include <platform/soap.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

// Answers every request on 127.0.0.1 with one canned answer, or keeps the connection open
// without a word when there is none.
class CannedService {
public:
    explicit CannedService(QByteArray answer) : m_answer(std::move(answer))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 16);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~CannedService()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        for (int fd : m_open)
            ::close(fd);
        ::close(m_fd);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/svc").arg(m_port); }

private:
    void run()
    {
        while (!m_stop) {
            const int fd = ::accept(m_fd, nullptr, nullptr);
            if (fd < 0)
                return;
            QByteArray request;
            char buffer[65536];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            if (m_answer.isEmpty()) {
                m_open.push_back(fd); // never answered
                continue;
            }
            const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                                     QByteArray::number(m_answer.size()) + "\r\n\r\n" + m_answer;
            for (qsizetype sent = 0; sent < reply.size();) {
                const ssize_t n = ::write(fd, reply.constData() + sent, size_t(reply.size() - sent));
                if (n <= 0)
                    break;
                sent += n;
            }
            ::close(fd);
        }
    }

    QByteArray m_answer;
    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<int> m_open;
};

QByteArray deepAnswer(int depth)
{
    QByteArray xml = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><R>";
    xml.reserve(depth * 7 + 200);
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml + "</R></soap:Body></soap:Envelope>";
}

void BM_DeepSoapAnswerIsRefused(benchmark::State &state)
{
    CannedService service(deepAnswer(200000));
    const QByteArray envelope = platform::soap::envelope(QStringLiteral("urn:t"), QStringLiteral("Op"), {});
    for (auto _ : state) {
        const platform::soap::Response r = platform::soap::call(service.url(), QStringLiteral("urn:t/Op"), envelope, 10000);
        if (r.ok || !r.error.contains(platform::soap::tooDeepText()))
            state.SkipWithError("the deep answer was not refused");
    }
    state.SetLabel("ms per call");
}
BENCHMARK(BM_DeepSoapAnswerIsRefused)->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

// A call that waits one second on a silent service, from the user-interface thread, while a
// timer of 5 ms notes the longest gap between its ticks.
void BM_LongestUiStallWhileACallWaits(benchmark::State &state)
{
    CannedService silent({});
    const QByteArray envelope = platform::soap::envelope(QStringLiteral("urn:t"), QStringLiteral("Op"), {});
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, since.restart());
        });
        tick.start(5);
        platform::soap::call(silent.url(), QStringLiteral("urn:t/Op"), envelope, 1000);
        longest = std::max(longest, since.elapsed());
    }
    state.counters["longest_stall_ms"] = double(longest);
}
BENCHMARK(BM_LongestUiStallWhileACallWaits)->Iterations(bench::iterations(3))->Unit(benchmark::kMillisecond);

} // namespace
