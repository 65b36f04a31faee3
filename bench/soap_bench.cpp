// The largest record of the contracts, the central server's full trip (192 members, 22 of
// them date-times), written and read back as one SOAP element: the cost of one round trip of
// the descriptor-driven writer and reader. The time per iteration is µs per round trip.
#include "benchsize.h"

#include <webservices/contracts.h>

#include <QDomDocument>

#include <benchmark/benchmark.h>

namespace {

namespace soap = platform::soap;

soap::ObjectPtr fullTrip(const soap::TypeDesc &t)
{
    auto o = soap::Object::make(t);
    for (int i = 0; i < t.memberCount; ++i) {
        switch (t.members[i].kind) {
        case soap::Kind::String: o->set(i, QStringLiteral("Stationsplein %1").arg(i)); break;
        case soap::Kind::Int: o->set(i, qint64(1000 + i)); break;
        case soap::Kind::Double: o->set(i, 12.75 + i); break;
        case soap::Kind::DateTime:
            o->set(i, soap::Value(QVariant(QDateTime(QDate(2026, 12, 15), QTime(8, i % 60), Qt::UTC))));
            break;
        default: break;
        }
    }
    return o;
}

void BM_ZorvanTripExtendedRoundTrip(benchmark::State &state)
{
    const soap::ContractDesc &c = *webservices::contracts::contract(QStringLiteral("central2013"));
    const soap::TypeDesc &t = *c.type(QStringLiteral("ZorvanTripExtended"));
    const soap::ObjectPtr trip = fullTrip(t);
    for (auto _ : state) {
        const QByteArray xml = soap::writeObject(c, *trip);
        QDomDocument doc;
        doc.setContent(xml, true);
        const soap::ObjectPtr back = soap::readObject(c, t, doc.documentElement());
        benchmark::DoNotOptimize(back);
    }
    state.SetLabel("µs per round trip");
}
BENCHMARK(BM_ZorvanTripExtendedRoundTrip)->Iterations(bench::iterations(10000))->Unit(benchmark::kMicrosecond);

} // namespace
