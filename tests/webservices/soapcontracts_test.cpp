// The contract tables and the one writer and reader that serve them.
#include <webservices/contracts.h>

#include <QDomDocument>

#include <gtest/gtest.h>

namespace soap = platform::soap;
using webservices::contracts::contract;

namespace {

const soap::ContractDesc &byId(const char *id)
{
    const soap::ContractDesc *c = contract(QString::fromLatin1(id));
    EXPECT_NE(c, nullptr) << id;
    return *c;
}

// A value of every kind that survives the trip exactly; nested records two levels deep and
// arrays and lists of two items, so ownership of the whole tree is exercised.
soap::Value sample(soap::Kind kind, const soap::TypeDesc *type, int depth, int seed);

soap::ObjectPtr filled(const soap::TypeDesc &type, int depth, int seed)
{
    auto o = soap::Object::make(type);
    for (int i = 0; i < type.memberCount; ++i) {
        const soap::MemberDesc &m = type.members[i];
        if (m.flags & soap::Repeated) {
            // An empty inline list leaves no trace on the wire, so it is left unset.
            if (depth == 0)
                continue;
            std::vector<soap::Value> items;
            for (int k = 0; k < 2; ++k)
                items.push_back(sample(m.kind, m.type, depth - 1, seed + i + k));
            o->set(i, soap::Value::list(std::move(items)));
        } else if ((m.kind == soap::Kind::Record || m.kind == soap::Kind::Array) && depth == 0) {
            continue;
        } else if (m.kind == soap::Kind::Raw) {
            // A fragment is the member's own element and what follows it.
            o->set(i, QStringLiteral("<%1><rij nr=\"%2\"/></%1>").arg(QString::fromUtf8(m.wire)).arg(seed + i));
        } else {
            o->set(i, sample(m.kind, m.type, depth - 1, seed + i));
        }
    }
    return o;
}

soap::Value sample(soap::Kind kind, const soap::TypeDesc *type, int depth, int seed)
{
    switch (kind) {
    case soap::Kind::String: return QStringLiteral("tekst <%1> & 'é'").arg(seed);
    case soap::Kind::Int:
    case soap::Kind::Long: return qint64(-7 + seed);
    case soap::Kind::Char: return qint64(65 + seed % 26);
    case soap::Kind::Double: return 1234.5678 + seed;
    case soap::Kind::Float: return 0.5 + seed;
    case soap::Kind::Bool: return seed % 2 == 0;
    case soap::Kind::DateTime:
        return soap::Value(QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 30, seed % 60, 250), Qt::UTC)));
    case soap::Kind::Date: return soap::Value(QVariant(QDate(2026, 1, 1 + seed % 28)));
    case soap::Kind::Decimal: return QStringLiteral("12345678901234567890.%1").arg(seed);
    case soap::Kind::Bytes: return soap::Value(QVariant(QByteArray("\x00\x01zorvan", 8)));
    case soap::Kind::Raw: return QStringLiteral("<data><rij nr=\"%1\"/></data>").arg(seed);
    case soap::Kind::Enum:
        return type->enumCount ? QString::fromUtf8(type->enumValues[seed % type->enumCount]) : QString();
    case soap::Kind::Record: return filled(*type, std::max(depth, 0), seed);
    case soap::Kind::Array: {
        std::vector<soap::Value> items;
        for (int k = 0; k < 2; ++k)
            items.push_back(sample(type->itemKind, type->itemType, depth - 1, seed + k));
        return soap::Value::list(std::move(items));
    }
    }
    return {};
}

bool same(soap::Kind kind, const soap::TypeDesc *type, const soap::Value &a, const soap::Value &b, QString &path);

// The items of two lists, one by one.
bool sameItems(soap::Kind kind, const soap::TypeDesc *type, const std::vector<soap::Value> &a,
               const std::vector<soap::Value> &b, QString &path)
{
    if (a.size() != b.size()) {
        path += QStringLiteral(" (count)");
        return false;
    }
    for (size_t k = 0; k < a.size(); ++k) {
        QString p = path + QStringLiteral("[%1]").arg(k);
        if (!same(kind, type, a[k], b[k], p)) {
            path = p;
            return false;
        }
    }
    return true;
}

bool sameObject(const soap::Object &a, const soap::Object &b, QString &path)
{
    for (int i = 0; i < a.type().memberCount; ++i) {
        const soap::MemberDesc &m = a.type().members[i];
        const QString here = path + QLatin1Char('.') + QString::fromUtf8(m.name);
        if (a.isSpecified(i) != b.isSpecified(i)) {
            path = here + QStringLiteral(" (set)");
            return false;
        }
        const soap::Value &x = a.get(i), &y = b.get(i);
        QString p = here;
        if ((m.flags & soap::Repeated) ? !sameItems(m.kind, m.type, x.items, y.items, p) : !same(m.kind, m.type, x, y, p)) {
            path = p;
            return false;
        }
    }
    return true;
}

bool same(soap::Kind kind, const soap::TypeDesc *type, const soap::Value &a, const soap::Value &b, QString &path)
{
    switch (kind) {
    case soap::Kind::Record:
        if (!a.object || !b.object)
            return !a.object == !b.object;
        return sameObject(*a.object, *b.object, path);
    case soap::Kind::Array: return sameItems(type->itemKind, type->itemType, a.items, b.items, path);
    case soap::Kind::Raw: {
        // The fragment may come back with its namespace declared; its content must not change.
        QDomDocument x, y;
        return x.setContent(a.scalar.toString()) && y.setContent(b.scalar.toString()) &&
               x.documentElement().firstChildElement().attribute(QStringLiteral("nr")) ==
                   y.documentElement().firstChildElement().attribute(QStringLiteral("nr"));
    }
    case soap::Kind::Float: return float(a.scalar.toDouble()) == float(b.scalar.toDouble());
    case soap::Kind::Int:
    case soap::Kind::Long:
    case soap::Kind::Char: return a.scalar.toLongLong() == b.scalar.toLongLong();
    default: return a.scalar == b.scalar;
    }
}

void roundTrip(const soap::ContractDesc &c, const soap::TypeDesc &t)
{
    if (t.kind != soap::Kind::Record)
        return;
    const soap::ObjectPtr original = filled(t, 2, 3);
    const QByteArray xml = soap::writeObject(c, *original);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml, true)) << c.id << " " << t.name << "\n" << xml.constData();
    const soap::ObjectPtr back = soap::readObject(c, t, doc.documentElement());
    QString path = QString::fromUtf8(t.name);
    EXPECT_TRUE(sameObject(*original, *back, path))
        << c.id << ": " << qPrintable(path) << "\n" << xml.left(3000).constData();
}

} // namespace

// Every record of every contract, and the request and answer of every operation, is written
// and read back unchanged: names, order, kinds, optional flags, nesting and lists.
TEST(SoapContracts, EveryTypeAndOperationSurvivesWritingAndReading)
{
    for (const soap::ContractDesc *c : webservices::contracts::all()) {
        for (int i = 0; i < c->typeCount; ++i)
            roundTrip(*c, *c->types[i]);
        for (int i = 0; i < c->operationCount; ++i) {
            roundTrip(*c, *c->operations[i].request);
            roundTrip(*c, *c->operations[i].response);
        }
    }
}

// The size of each contract as its port type declares it.
TEST(SoapContracts, DeclareTheirOperationsAndTypes)
{
    struct Case {
        const char *id;
        int operations;
        int types;
    };
    const Case cases[] = {
        {"central", 51, 32},
        {"central2013", 96, 66},
        {"centralskeleton", 65, 44},
        {"dataservice", 150, 2 + 244 + 95},
        {"dataservicerpc", 161, 249 + 90},
        {"planner", 4, 20},
        {"insurer", 1, 1},
        {"flighthistory", 1, 51 + 30},
        {"flightrecords", 1, 51 + 30},
        {"riderequest", 12, 12},
        {"caredata", 6, 7},
    };
    for (const Case &k : cases) {
        const soap::ContractDesc &c = byId(k.id);
        EXPECT_EQ(c.operationCount, k.operations) << k.id;
        EXPECT_EQ(c.typeCount, k.types) << k.id;
    }
    // The first edition's position record has no street number; the later editions have one.
    EXPECT_LT(soap::memberIndex(*byId("central").type(QStringLiteral("ZorvanGPSLocation")), QStringLiteral("StreetNumber")), 0);
    EXPECT_GE(soap::memberIndex(*byId("central2013").type(QStringLiteral("ZorvanGPSLocation")), QStringLiteral("StreetNumber")), 0);
    EXPECT_EQ(byId("central2013").type(QStringLiteral("ZorvanTripExtended"))->memberCount, 192);
    // The ride-request contract registers its types in its own order, enumerations among them.
    QStringList order;
    for (int i = 0; i < byId("riderequest").typeCount; ++i)
        order << QString::fromLatin1(byId("riderequest").types[i]->name);
    EXPECT_EQ(order, (QStringList{"TrsExternalRide", "TrsExternalServiceResult", "TrsExternalRepeatingRide",
                                  "TrsExternalGender", "TrsExternalCustomer", "ArrayOfTrsExternalCustomer",
                                  "TrsExternalLocation", "ArrayOfTrsExternalLocation", "ArrayOfTrsExternalRideHandler",
                                  "TrsExternalRideHandler", "RideStatus", "TrsExternalRideStatus"}));
}

// The answer parts of the data service's rpc/encoded operations travel under the names its
// description gives them, also where the program holds a part under another name.
TEST(SoapContracts, RpcAnswerPartsTravelUnderTheirOwnNames)
{
    const soap::ContractDesc &c = byId("dataservicerpc");
    const struct {
        const char *operation, *held, *wire;
    } cases[] = {
        {"login", "reactid", "reactid"},
        {"internationalAddressSearchV2", "out_", "out"},
        {"routeInformation", "route", "route"},
        {"routePlannerEUMap", "image", "image"},
        {"kadasterEigendomsBerichtPerceel", "berichtobjectresultaat", "berichtobjectresultaat"},
        {"kadasterUittrekselKadastraleKaartPostcode", "uittreksel", "uittreksel"},
        {"kadasterHypothecairBerichtPerceel", "out_", "out"},
        {"geoLocationDistanceSortedNeighborhoodCodes", "nbcodes1", "nbcodes"},
        {"geoLocationDistanceSortedPostcodes", "postcodes1", "postcodes"},
        {"addressNeighborhoodName", "name_", "name"},
    };
    for (const auto &k : cases) {
        const soap::OperationDesc *op = c.operation(QString::fromLatin1(k.operation));
        ASSERT_NE(op, nullptr) << k.operation;
        ASSERT_EQ(op->response->memberCount, 1) << k.operation;
        EXPECT_STREQ(op->response->members[0].name, k.held) << k.operation;
        EXPECT_STREQ(op->response->members[0].wire, k.wire) << k.operation;
    }
    int out = 0;
    for (int i = 0; i < c.operationCount; ++i)
        out += c.operations[i].response->memberCount == 1 && qstrcmp(c.operations[i].response->members[0].wire, "out") == 0;
    EXPECT_EQ(out, 89);
}

TEST(SoapContracts, RegisteringTwiceChangesNothingAndTheIdentityFindsTheCalledEdition)
{
    webservices::contracts::registerAll();
    const int count = int(soap::registeredContracts().size());
    webservices::contracts::registerAll();
    EXPECT_EQ(soap::registeredContracts().size(), count);
    EXPECT_EQ(soap::registeredContracts().first(), contract(QStringLiteral("central")));
    const soap::ContractDesc *c = soap::contractByIdentity(QStringLiteral("{5C777ACC-9E9B-DE44-E555-3FEE55A994B6}"));
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->id, "central");
    EXPECT_EQ(c->operationCount, 51);
}

TEST(SoapContracts, SoapActionFollowsEachContractsPattern)
{
    struct Case {
        const char *contract, *operation, *action;
    };
    const Case cases[] = {
        {"central", "CheckZorvanSoap", "http://soap.zorvan.nl/CheckZorvanSoap"},
        {"central2013", "RequestZorvanHours", "http://soap.zorvan.nl/RequestZorvanHours"},
        {"dataservice", "login", "https://ws1.dataservice.example/soap_doclit.php/login"},
        {"dataservicerpc", "logout", "https://ws1.dataservice.example/soap.php/logout"},
        {"centralskeleton", "CheckZorvanSoap", ""},
        {"planner", "PlanPC", "http://travelplanner.deviz.example/PlannerRitten/PlanPC"},
        {"insurer", "xmlRequest", ""},
        {"riderequest", "GetRideStatus", "http://trs.riderequest.example/TrsPublicService/GetRideStatus"},
        {"caredata", "HelloWorld", "http://care.caredata.example/HelloWorld"},
        {"flighthistory", "FlightHistoryGetHistoryOperation", ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(soap::soapAction(byId(k.contract), QString::fromLatin1(k.operation)), QString::fromLatin1(k.action))
            << k.contract << " " << k.operation;
}

namespace {

QDomElement requestBody(const soap::ContractDesc &c, const QString &op, const soap::Object &request,
                        const QList<soap::ObjectPtr> &headers = {}, QDomDocument *keep = nullptr)
{
    static QDomDocument doc;
    QDomDocument &d = keep ? *keep : doc;
    const soap::Message m = soap::writeRequest(c, *c.operation(op), request, headers);
    EXPECT_TRUE(d.setContent(m.xml, true)) << m.xml.constData();
    return d.documentElement().firstChildElement(QStringLiteral("Body")).firstChildElement();
}

QStringList childNames(const QDomElement &e)
{
    QStringList out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.localName();
    return out;
}

} // namespace

// Optional members travel only once set, even when set empty; required ones always.
TEST(SoapContracts, OptionalMembersAreWrittenOnlyOnceSet)
{
    const soap::ContractDesc &c = byId("central2013");
    const soap::ObjectPtr sms = soap::Object::make(*c.type(QStringLiteral("ZorvanSMS")));
    sms->set(QStringLiteral("ReceiverPhone"), QString());
    sms->set(QStringLiteral("Message_"), QStringLiteral("Rit 12 staat klaar"));
    const soap::ObjectPtr in = soap::newRequest(c, QStringLiteral("SendZorvanSMS"));
    in->set(QStringLiteral("SMS"), sms);
    const QDomElement body = requestBody(c, QStringLiteral("SendZorvanSMS"), *in);
    EXPECT_EQ(body.localName(), QStringLiteral("SendZorvanSMS"));
    const QDomElement smsElement = body.firstChildElement(QStringLiteral("SMS"));
    EXPECT_EQ(childNames(smsElement), QStringList({QStringLiteral("ReceiverPhone"), QStringLiteral("Message")}));
    EXPECT_EQ(smsElement.firstChildElement(QStringLiteral("Message")).text(), QStringLiteral("Rit 12 staat klaar"));
    // Parameters are always sent, in their order, even when left empty.
    EXPECT_EQ(childNames(body), QStringList({QStringLiteral("Terminal"), QStringLiteral("Logincode"),
                                             QStringLiteral("Password"), QStringLiteral("SMS")}));

    const soap::ObjectPtr trip = soap::Object::make(*c.type(QStringLiteral("ZorvanPlanning")));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(soap::writeObject(c, *trip), true));
    const QStringList names = childNames(doc.documentElement());
    EXPECT_TRUE(names.contains(QStringLiteral("pla_id")));
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("pla_bdr_id")).text(), QStringLiteral("0"));
    EXPECT_FALSE(names.contains(QStringLiteral("pla_ophstraat")));

    const soap::ObjectPtr receiver = soap::newRequest(c, QStringLiteral("RequestZorvanLinkReceiver"));
    receiver->set(QStringLiteral("Name_"), QStringLiteral("Jansen"));
    EXPECT_EQ(childNames(requestBody(c, QStringLiteral("RequestZorvanLinkReceiver"), *receiver)),
              QStringList({QStringLiteral("Name")}));
}

TEST(SoapContracts, ReadingSetsTheFlagOfEachElementPresent)
{
    const soap::ContractDesc &c = byId("central");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QByteArray("<ZorvanSubAccount xmlns=\"http://soap.zorvan.nl/\"><ResultCode>1</ResultCode>"
                                          "<Login/><Onbekend>x</Onbekend></ZorvanSubAccount>"),
                               true));
    const soap::ObjectPtr o = soap::readObject(c, *c.type(QStringLiteral("ZorvanSubAccount")), doc.documentElement());
    EXPECT_EQ(o->integer(QStringLiteral("ResultCode")), 1);
    EXPECT_TRUE(o->isSpecified(QStringLiteral("Login")));
    EXPECT_EQ(o->text(QStringLiteral("Login")), QString());
    EXPECT_FALSE(o->isSpecified(QStringLiteral("Password")));
}

// rpc/encoded: typed, unqualified parameters, the encoding style, and arrays as SOAP-ENC arrays.
TEST(SoapContracts, RpcRequestsAreSectionFiveEncoded)
{
    const soap::ContractDesc &c = byId("dataservicerpc");
    const soap::ObjectPtr in = soap::newRequest(c, QStringLiteral("login"));
    in->set(QStringLiteral("username"), QStringLiteral("gebruiker"));
    in->set(QStringLiteral("password"), QStringLiteral("geheim"));
    QDomDocument doc;
    const QDomElement body = requestBody(c, QStringLiteral("login"), *in, {}, &doc);
    EXPECT_EQ(doc.documentElement().attributeNS(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"),
                                                QStringLiteral("encodingStyle")),
              QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
    EXPECT_EQ(body.namespaceURI(), QString::fromUtf8(c.ns));
    const QDomElement user = body.firstChildElement(QStringLiteral("username"));
    EXPECT_TRUE(user.namespaceURI().isEmpty());
    EXPECT_EQ(user.attributeNS(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")),
              QStringLiteral("xsd:string"));

    const soap::TypeDesc &result = *c.type(QStringLiteral("InternationalAddressSearchV2Result"));
    const soap::ObjectPtr r = soap::Object::make(result);
    r->set(QStringLiteral("result"), soap::Value::list({soap::Object::make(*c.type(QStringLiteral("InternationalV2")))}));
    ASSERT_TRUE(doc.setContent(soap::writeObject(c, *r), true));
    const QDomElement array = doc.documentElement().firstChildElement(QStringLiteral("result"));
    EXPECT_TRUE(array.attributeNS(QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"), QStringLiteral("arrayType"))
                    .endsWith(QStringLiteral(":InternationalV2[1]")));
    EXPECT_EQ(childNames(array), QStringList({QStringLiteral("item")}));
}

// Literal messages with attributes, inline lists and enumerations of the partner contracts.
TEST(SoapContracts, PartnerMessagesCarryAttributesListsAndEnumerations)
{
    const soap::ContractDesc &flights = byId("flighthistory");
    const soap::ObjectPtr login = soap::Object::make(*flights.type(QStringLiteral("Login")));
    login->set(QStringLiteral("AccountId"), QStringLiteral("acc-1"));
    const soap::ObjectPtr info = soap::Object::make(*flights.type(QStringLiteral("FlightHistoryGetHistoryInfo")));
    info->set(QStringLiteral("Id"), 0);
    const soap::ObjectPtr in = soap::newRequest(flights, QStringLiteral("FlightHistoryGetHistoryOperation"));
    in->set(QStringLiteral("Login"), login);
    in->set(QStringLiteral("FlightHistoryGetHistoryInfo"), info);
    QDomDocument doc;
    const QDomElement body = requestBody(flights, QStringLiteral("FlightHistoryGetHistoryOperation"), *in, {}, &doc);
    EXPECT_EQ(body.localName(), QStringLiteral("FlightHistoryGetHistoryRequest"));
    EXPECT_EQ(body.namespaceURI(), QStringLiteral("http://schemas.flightinfo.example/FlightHistoryService.xsd"));
    const QDomElement loginElement = body.firstChildElement(QStringLiteral("Login"));
    EXPECT_EQ(loginElement.attributes().count(), 1);
    EXPECT_EQ(loginElement.attribute(QStringLiteral("AccountId")), QStringLiteral("acc-1"));
    EXPECT_EQ(body.firstChildElement(QStringLiteral("FlightHistoryGetHistoryInfo")).attribute(QStringLiteral("Id")), QStringLiteral("0"));

    const soap::ObjectPtr metar = soap::Object::make(*flights.type(QStringLiteral("MetarReport")));
    metar->set(QStringLiteral("SkyCondition"), soap::Value::list({QStringLiteral("FEW020"), QStringLiteral("SCT040"), QStringLiteral("BKN100")}));
    const soap::ObjectPtr airport = soap::Object::make(*flights.type(QStringLiteral("Airport")));
    ASSERT_TRUE(doc.setContent(soap::writeObject(flights, *airport), true));
    EXPECT_EQ(doc.documentElement().attributes().count(), 0);
    airport->set(QStringLiteral("Name_"), QStringLiteral("Schiphol"));
    ASSERT_TRUE(doc.setContent(soap::writeObject(flights, *airport), true));
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("Name")), QStringLiteral("Schiphol"));
    ASSERT_TRUE(doc.setContent(soap::writeObject(flights, *metar), true));
    EXPECT_EQ(childNames(doc.documentElement()).count(QStringLiteral("SkyCondition")), 3);

    const soap::ContractDesc &rides = byId("riderequest");
    const soap::ObjectPtr ride = soap::Object::make(*rides.type(QStringLiteral("TrsExternalRide")));
    ride->set(QStringLiteral("DepartureTime"), soap::Value(QVariant(QDateTime(QDate(2026, 12, 15), QTime(9, 0)))));
    ride->set(QStringLiteral("ArrivalTime"), soap::Value(QVariant(QDateTime(QDate(2026, 12, 15), QTime(9, 30)))));
    ride->set(QStringLiteral("IsNightRide"), false);
    ASSERT_TRUE(doc.setContent(soap::writeObject(rides, *ride), true));
    EXPECT_EQ(childNames(doc.documentElement()),
              QStringList({QStringLiteral("DepartureTime"), QStringLiteral("ArrivalTime"), QStringLiteral("IsNightRide")}));
    const soap::ObjectPtr customer = soap::Object::make(*rides.type(QStringLiteral("TrsExternalCustomer")));
    ASSERT_TRUE(doc.setContent(soap::writeObject(rides, *customer), true));
    EXPECT_EQ(childNames(doc.documentElement()),
              QStringList({QStringLiteral("Gender"), QStringLiteral("ExternalId"), QStringLiteral("DeptNo")}));
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("Gender")).text(), QStringLiteral("Male"));

    // The care service's header travels as "AuthHdr" with only the members set.
    const soap::ContractDesc &care = byId("caredata");
    const soap::ObjectPtr auth = soap::Object::make(*care.type(QStringLiteral("AuthHdr2")));
    auth->set(QStringLiteral("strUsername"), QStringLiteral("zorg"));
    const soap::Message m = soap::writeRequest(care, *care.operation(QStringLiteral("HelloWorld")),
                                               *soap::newRequest(care, QStringLiteral("HelloWorld")), {auth});
    ASSERT_TRUE(doc.setContent(m.xml, true));
    const QDomElement header = doc.documentElement().firstChildElement(QStringLiteral("Header")).firstChildElement();
    EXPECT_EQ(header.localName(), QStringLiteral("AuthHdr"));
    EXPECT_EQ(childNames(header), QStringList({QStringLiteral("strUsername")}));
}
