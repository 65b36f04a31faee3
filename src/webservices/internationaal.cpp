#include "internationaal.h"

#include "contracts.h"

namespace webservices {

namespace soap = platform::soap;

QString ZoekWebservicesInternationaal(const QString &login, const QString &password, const QString &country,
                                      InternationalAddress &a, QString &status)
{
    const soap::ContractDesc &c = *contracts::contract(QStringLiteral("dataservicerpc"));
    status.clear();
    const soap::ObjectPtr in = soap::newRequest(c, QStringLiteral("login"));
    in->set(QStringLiteral("username"), login);
    in->set(QStringLiteral("password"), password);
    const soap::CallResult session = soap::invoke(c, QStringLiteral("login"), *in);
    if (contracts::faulted(session))
        return session.error;
    const soap::ObjectPtr header = soap::Object::make(*c.type(QStringLiteral("HeaderAuthenticate")));
    header->set(QStringLiteral("reactid"), session.answer->text(QStringLiteral("reactid")));

    const soap::ObjectPtr search = soap::newRequest(c, QStringLiteral("internationalAddressSearchV2"));
    const QList<QPair<const char *, QString>> parameters = {
        {"organization", a.organisatie}, {"building", a.gebouw}, {"street", a.straatnaam}, {"housenr", a.huisnummer},
        {"pobox", a.postbus},           {"locality", a.stad},   {"postcode", a.postcode},  {"province", a.provincie},
        {"country", country},           {"language", QStringLiteral("nl")}, {"country_format", QStringLiteral("iso_2")}};
    for (const auto &[name, value] : parameters)
        search->set(QString::fromLatin1(name), value);
    QString result = QStringLiteral("NOK");
    const soap::CallResult found = soap::invoke(c, QStringLiteral("internationalAddressSearchV2"), *search, {header});
    const soap::ObjectPtr out = !contracts::faulted(found) ? found.answer->object(QStringLiteral("out_")) : nullptr;
    // An answer without candidates is no result; nothing on screen changes.
    if (out && !out->items(QStringLiteral("result")).empty() && out->items(QStringLiteral("result"))[0].object) {
        const soap::Object &candidate = *out->items(QStringLiteral("result"))[0].object;
        if (const soap::ObjectPtr address = candidate.object(QStringLiteral("address"))) {
            a.organisatie = address->text(QStringLiteral("organization")) + address->text(QStringLiteral("contact"));
            a.gebouw = address->text(QStringLiteral("building"));
            a.straatnaam = address->text(QStringLiteral("street"));
            a.huisnummer = address->text(QStringLiteral("housenr"));
            a.postbus = address->text(QStringLiteral("pobox"));
            a.stad = address->text(QStringLiteral("locality"));
            a.postcode = address->text(QStringLiteral("postcode"));
            a.provincie = address->text(QStringLiteral("province"));
        }
        status = candidate.text(QStringLiteral("element_match_status"));
        result = QStringLiteral("OK");
    }
    const soap::CallResult out2 = soap::invoke(c, QStringLiteral("logout"), *soap::newRequest(c, QStringLiteral("logout")), {header});
    if (contracts::faulted(out2))
        result = out2.error;
    return result;
}

} // namespace webservices
