#include "contract.h"

#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform::soap {

namespace {

const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

struct NameIndex {
    QHash<QString, int> byName;
    QHash<QString, int> byWire;
};

// Looking members up by name must stay cheap for records of a few hundred members.
const NameIndex &indexOf(const TypeDesc &type)
{
    static std::mutex mutex;
    static std::unordered_map<const TypeDesc *, NameIndex> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(&type);
    if (it != cache.end())
        return it->second;
    NameIndex &idx = cache[&type];
    for (int i = 0; i < type.memberCount; ++i) {
        idx.byName.insert(QString::fromUtf8(type.members[i].name), i);
        idx.byWire.insert(QString::fromUtf8(type.members[i].wire), i);
    }
    return idx;
}

const Value &emptyValue()
{
    static const Value v;
    return v;
}

QString xsdName(Kind kind)
{
    switch (kind) {
    case Kind::String: return QStringLiteral("string");
    case Kind::Int: return QStringLiteral("int");
    case Kind::Long: return QStringLiteral("long");
    case Kind::Double: return QStringLiteral("double");
    case Kind::Float: return QStringLiteral("float");
    case Kind::Bool: return QStringLiteral("boolean");
    case Kind::DateTime: return QStringLiteral("dateTime");
    case Kind::Date: return QStringLiteral("date");
    case Kind::Decimal: return QStringLiteral("decimal");
    case Kind::Bytes: return QStringLiteral("base64Binary");
    case Kind::Char: return QStringLiteral("unsignedShort");
    default: return QStringLiteral("string");
    }
}

// The text of a scalar on the wire; nothing when a date-time or date was never given.
std::optional<QString> scalarText(Kind kind, const QVariant &v)
{
    switch (kind) {
    case Kind::Int:
    case Kind::Long:
    case Kind::Char: return QString::number(v.toLongLong());
    case Kind::Double: return QString::number(v.toDouble(), 'g', 17);
    case Kind::Float: return QString::number(double(float(v.toDouble())), 'g', 9);
    case Kind::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        return dt.toString(Qt::ISODateWithMs);
    }
    case Kind::Date: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return std::nullopt;
        return d.toString(Qt::ISODate);
    }
    case Kind::Bytes: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

QVariant scalarFrom(Kind kind, const QString &text)
{
    switch (kind) {
    case Kind::Int:
    case Kind::Long:
    case Kind::Char: return text.trimmed().toLongLong();
    case Kind::Double:
    case Kind::Float: return text.trimmed().toDouble();
    case Kind::Bool: {
        const QString t = text.trimmed();
        return t == QLatin1String("true") || t == QLatin1String("1");
    }
    case Kind::DateTime: {
        QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        return dt;
    }
    case Kind::Date: return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    case Kind::Bytes: return QByteArray::fromBase64(text.trimmed().toLatin1());
    default: return text;
    }
}

QVariant emptyScalar(Kind kind)
{
    switch (kind) {
    case Kind::Int:
    case Kind::Long:
    case Kind::Char: return qint64(0);
    case Kind::Double:
    case Kind::Float: return 0.0;
    case Kind::Bool: return false;
    case Kind::DateTime: return QDateTime();
    case Kind::Date: return QDate();
    case Kind::Bytes: return QByteArray();
    default: return QString();
    }
}

void copyRaw(QXmlStreamWriter &w, const QString &fragment)
{
    // The fragment is copied token by token, so what is written stays well-formed XML.
    QXmlStreamReader r(QStringLiteral("<r>") + fragment + QStringLiteral("</r>"));
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && depth++ == 0)
            continue;
        if (r.isEndElement() && --depth == 0)
            continue;
        if (depth > 0 && !r.isStartDocument() && !r.isEndDocument())
            w.writeCurrentToken(r);
    }
}

QString outerXml(const QDomElement &e)
{
    QString s;
    QTextStream ts(&s);
    e.save(ts, -1);
    return s;
}

class Writer {
public:
    Writer(QXmlStreamWriter &w, const ContractDesc &c, const QString &ns = {})
        : m_w(w), m_rpc(c.style == Style::RpcEncoded), m_contractNs(QString::fromUtf8(c.ns)), m_ns(ns)
    {
    }

    // The namespace a type's elements go in, the bound port's where it replaces the contract's.
    QString nsOf(const char *ns) const
    {
        const QString n = QString::fromUtf8(ns);
        return !m_ns.isEmpty() && n == m_contractNs ? m_ns : n;
    }

    // An element holding a record; `ns` the namespace of the element itself.
    void record(const QString &ns, const QString &element, const Object &o, bool typed)
    {
        start(ns, element);
        if (m_rpc && typed)
            xsiType(nsOf(o.type().ns), QString::fromUtf8(o.type().xmlName));
        members(o);
        m_w.writeEndElement();
    }

    void members(const Object &o)
    {
        const TypeDesc &t = o.type();
        const QString childNs = nsOf(t.ns);
        for (int i = 0; i < t.memberCount; ++i) {
            const MemberDesc &m = t.members[i];
            if (!(m.flags & Attribute) || !o.isSpecified(i))
                continue;
            if (const auto text = scalarText(m.kind, o.get(i).scalar))
                m_w.writeAttribute(QString::fromUtf8(m.wire), *text);
        }
        for (int i = 0; i < t.memberCount; ++i) {
            const MemberDesc &m = t.members[i];
            if ((m.flags & Attribute) || !o.isSpecified(i))
                continue;
            const QString wire = QString::fromUtf8(m.wire);
            const Value &v = o.get(i);
            if (m.flags & Repeated) {
                for (const Value &item : v.items)
                    value(childNs, wire, m.kind, m.type, item);
            } else {
                value(childNs, wire, m.kind, m.type, v);
            }
        }
    }

    void value(const QString &ns, const QString &element, Kind kind, const TypeDesc *type, const Value &v)
    {
        switch (kind) {
        case Kind::Record:
            if (v.object)
                record(ns, element, *v.object, true);
            return;
        case Kind::Array: array(ns, element, *type, v); return;
        case Kind::Raw:
            // Kept as read: the member's own element and what followed it.
            copyRaw(m_w, v.scalar.toString());
            return;
        case Kind::Enum:
            start(ns, element);
            if (m_rpc && type)
                xsiType(nsOf(type->ns), QString::fromUtf8(type->xmlName));
            m_w.writeCharacters(v.scalar.toString());
            m_w.writeEndElement();
            return;
        default: {
            const auto text = scalarText(kind, v.scalar);
            if (!text)
                return;
            start(ns, element);
            if (m_rpc)
                xsiType(kXsdNs, xsdName(kind));
            m_w.writeCharacters(*text);
            m_w.writeEndElement();
        }
        }
    }

    void array(const QString &ns, const QString &element, const TypeDesc &t, const Value &v)
    {
        start(ns, element);
        const QString itemElement = QString::fromUtf8(t.itemElement);
        if (m_rpc) {
            xsiType(kEncNs, QStringLiteral("Array"));
            const QString itemType = t.itemType ? qualified(nsOf(t.itemType->ns),
                                                            QString::fromUtf8(t.itemType->xmlName))
                                                : qualified(kXsdNs, xsdName(t.itemKind));
            m_w.writeAttribute(kEncNs, QStringLiteral("arrayType"),
                               QStringLiteral("%1[%2]").arg(itemType).arg(v.items.size()));
        }
        const QString itemNs = m_rpc ? QString() : nsOf(t.ns);
        for (const Value &item : v.items)
            value(itemNs, itemElement, t.itemKind, t.itemType, item);
        m_w.writeEndElement();
    }

private:
    void start(const QString &ns, const QString &element)
    {
        // rpc/encoded parts and members are unqualified; literal ones live in their type's namespace.
        if (m_rpc || ns.isEmpty())
            m_w.writeStartElement(element);
        else
            m_w.writeStartElement(ns, element);
    }

    QString qualified(const QString &ns, const QString &name)
    {
        QString prefix = m_prefixes.value(ns);
        if (prefix.isEmpty()) {
            prefix = ns == kXsdNs ? QStringLiteral("xsd") : QStringLiteral("t%1").arg(m_prefixes.size());
            m_prefixes.insert(ns, prefix);
            m_w.writeNamespace(ns, prefix);
        }
        return prefix + QLatin1Char(':') + name;
    }

    void xsiType(const QString &ns, const QString &name)
    {
        m_w.writeAttribute(kXsiNs, QStringLiteral("type"), qualified(ns, name));
    }

    QXmlStreamWriter &m_w;
    bool m_rpc;
    QString m_contractNs;
    QString m_ns;
    QHash<QString, QString> m_prefixes;
};

class Reader {
public:

    ObjectPtr record(const TypeDesc &t, const QDomElement &e)
    {
        auto o = Object::make(t);
        const NameIndex &idx = indexOf(t);
        const QDomNamedNodeMap attrs = e.attributes();
        for (int i = 0; i < attrs.count(); ++i) {
            const QDomAttr a = attrs.item(i).toAttr();
            const QString name = a.localName().isEmpty() ? a.name() : a.localName();
            const int m = idx.byWire.value(name, -1);
            if (m >= 0 && (t.members[m].flags & Attribute))
                o->set(m, Value(scalarFrom(t.members[m].kind, a.value())));
        }
        int rawMember = -1;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString name = c.localName().isEmpty() ? c.tagName() : c.localName();
            const int m = idx.byWire.value(name, -1);
            if (m < 0 || (t.members[m].flags & Attribute)) {
                // A data set answer: what follows the schema belongs to the same fragment.
                if (rawMember >= 0)
                    o->slot(rawMember).scalar = o->get(rawMember).scalar.toString() + outerXml(c);
                continue;
            }
            const MemberDesc &md = t.members[m];
            rawMember = md.kind == Kind::Raw ? m : -1;
            if (md.flags & Repeated) {
                if (!o->isSpecified(m))
                    o->set(m, Value::list({}));
                o->slot(m).items.push_back(value(md.kind, md.type, c));
            } else {
                o->set(m, value(md.kind, md.type, c));
            }
        }
        return o;
    }

    Value value(Kind kind, const TypeDesc *type, const QDomElement &e)
    {
        if (e.attributeNS(kXsiNs, QStringLiteral("nil")) == QLatin1String("true"))
            return Value(emptyScalar(kind));
        switch (kind) {
        case Kind::Record: return type ? Value(record(*type, e)) : Value();
        case Kind::Array: {
            std::vector<Value> items;
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                items.push_back(value(type->itemKind, type->itemType, c));
            return Value::list(std::move(items));
        }
        case Kind::Raw: return Value(QVariant(outerXml(e)));
        case Kind::Enum: return Value(QVariant(e.text().trimmed()));
        default: return Value(scalarFrom(kind, e.text()));
        }
    }
};

void openEnvelope(QXmlStreamWriter &w, const ContractDesc &c)
{
    w.writeStartDocument();
    w.writeNamespace(kEnvNs, QStringLiteral("soap"));
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    w.writeNamespace(kXsdNs, QStringLiteral("xsd"));
    if (c.style == Style::RpcEncoded) {
        w.writeNamespace(kEncNs, QStringLiteral("soapenc"));
        w.writeNamespace(QString::fromUtf8(c.ns), QStringLiteral("ns1"));
    }
    w.writeStartElement(kEnvNs, QStringLiteral("Envelope"));
    if (c.style == Style::RpcEncoded)
        w.writeAttribute(kEnvNs, QStringLiteral("encodingStyle"), kEncNs);
}

} // namespace

int memberIndex(const TypeDesc &type, const QString &name)
{
    return indexOf(type).byName.value(name, -1);
}

int memberIndexByWire(const TypeDesc &type, const QString &wire)
{
    return indexOf(type).byWire.value(wire, -1);
}

const OperationDesc *ContractDesc::operation(const QString &name) const
{
    for (int i = 0; i < operationCount; ++i)
        if (name == QLatin1String(operations[i].name))
            return &operations[i];
    return nullptr;
}

const TypeDesc *ContractDesc::type(const QString &name) const
{
    for (int i = 0; i < typeCount; ++i)
        if (name == QLatin1String(types[i]->name))
            return types[i];
    return nullptr;
}

// ---- Object

Object::Object(const TypeDesc &type) : m_type(&type), m_values(size_t(type.memberCount)), m_specified(size_t(type.memberCount))
{
    for (int i = 0; i < type.memberCount; ++i) {
        const Kind k = type.members[i].kind;
        if (type.members[i].flags & Repeated)
            continue;
        // An enumeration starts at its first value, as a new record of the peer's own does.
        if (k == Kind::Enum && type.members[i].type && type.members[i].type->enumCount > 0)
            m_values[size_t(i)].scalar = QString::fromUtf8(type.members[i].type->enumValues[0]);
        else if (k != Kind::Record && k != Kind::Array)
            m_values[size_t(i)].scalar = emptyScalar(k);
    }
}

void Object::set(int index, Value value)
{
    m_values[size_t(index)] = std::move(value);
    m_specified[size_t(index)] = true;
}

void Object::set(const QString &member, Value value)
{
    const int i = memberIndex(*m_type, member);
    Q_ASSERT_X(i >= 0, "soap::Object::set", qPrintable(member));
    if (i >= 0)
        set(i, std::move(value));
}

const Value &Object::get(const QString &member) const
{
    const int i = memberIndex(*m_type, member);
    return i >= 0 ? m_values[size_t(i)] : emptyValue();
}

bool Object::isSpecified(int index) const
{
    return !(m_type->members[index].flags & Optional) || m_specified[size_t(index)];
}

bool Object::isSpecified(const QString &member) const
{
    const int i = memberIndex(*m_type, member);
    return i >= 0 && isSpecified(i);
}

QString Object::text(const QString &member) const { return get(member).scalar.toString(); }
qint64 Object::integer(const QString &member) const { return get(member).scalar.toLongLong(); }
double Object::real(const QString &member) const { return get(member).scalar.toDouble(); }
bool Object::boolean(const QString &member) const { return get(member).scalar.toBool(); }
ObjectPtr Object::object(const QString &member) const { return get(member).object; }
const std::vector<Value> &Object::items(const QString &member) const { return get(member).items; }

// ---- messages

QString soapAction(const ContractDesc &contract, const QString &operation, const QString &ns)
{
    QString a = QString::fromUtf8(contract.action);
    a.replace(QLatin1String("%ns%"), ns.isEmpty() ? QString::fromUtf8(contract.ns) : ns);
    a.replace(QLatin1String("%operationName%"), operation);
    return a;
}

Message writeRequest(const ContractDesc &c, const OperationDesc &op, const Object &request,
                     const QList<ObjectPtr> &headers, const QString &boundNs)
{
    Message m;
    m.soapAction = soapAction(c, QString::fromUtf8(op.name), boundNs);
    QXmlStreamWriter w(&m.xml);
    openEnvelope(w, c);
    Writer writer(w, c, boundNs);
    if (!headers.isEmpty()) {
        w.writeStartElement(kEnvNs, QStringLiteral("Header"));
        for (const ObjectPtr &h : headers) {
            QString element = QString::fromUtf8(h->type().xmlName);
            for (int i = 0; i < c.headerCount; ++i)
                if (c.headers[i].type == &h->type())
                    element = QString::fromUtf8(c.headers[i].element);
            // A header element is always qualified, whatever the body's style.
            w.writeStartElement(writer.nsOf(c.ns), element);
            writer.members(*h);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeStartElement(kEnvNs, QStringLiteral("Body"));
    const QString ns = writer.nsOf(op.request->ns);
    if (c.style != Style::RpcEncoded)
        w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QString::fromUtf8(op.request->xmlName));
    writer.members(request);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return m;
}

ObjectPtr readResponse(const ContractDesc &, const OperationDesc &op, const QDomElement &answer)
{
    return Reader().record(*op.response, answer);
}

QByteArray writeObject(const ContractDesc &c, const Object &object, const QString &element)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    if (c.style == Style::RpcEncoded)
        w.writeNamespace(kEncNs, QStringLiteral("soapenc"));
    Writer writer(w, c);
    const QString name = element.isEmpty() ? QString::fromUtf8(object.type().xmlName) : element;
    writer.record(QString::fromUtf8(object.type().ns), name, object, false);
    w.writeEndDocument();
    return out;
}

ObjectPtr readObject(const ContractDesc &, const TypeDesc &type, const QDomElement &element)
{
    return Reader().record(type, element);
}

} // namespace platform::soap
