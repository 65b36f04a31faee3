#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace platform::soap {

// Every outside SOAP contract is described as data: its types, its operations and how a
// call travels. One writer and one reader serve them all, so no class is written per type.

enum class Kind : quint8 {
    String,
    Int,     // 32-bit
    Long,    // 64-bit
    Double,
    Float,
    Bool,
    DateTime,
    Date,
    Decimal, // kept as its text, so no digit is lost
    Bytes,   // base64Binary
    Char,    // a UTF-16 code, written as its number
    Raw,     // an XML fragment kept as it came
    Enum,    // written as the value's name
    Record,
    Array,
};

enum MemberFlag : quint8 {
    Optional = 1,  // written only after it was set; a read sets its flag when the element is there
    Attribute = 2, // an XML attribute of the owner's element
    Repeated = 4,  // a list written inline, one element per item, without a wrapper
    InOut = 8,     // a parameter that is sent and read back
};

struct TypeDesc;

struct MemberDesc {
    const char *name; // the name in the program
    const char *wire; // the element or attribute name on the wire
    Kind kind;
    const TypeDesc *type; // records, arrays, enumerations
    quint8 flags;
};

struct TypeDesc {
    const char *name;    // the type's own name
    const char *xmlName; // its XML type (or element) name
    const char *ns;      // its namespace
    Kind kind;           // Record, Array or Enum
    const MemberDesc *members;
    int memberCount;
    // Arrays: the kind and type of an item, and the name of an item's element.
    Kind itemKind;
    const TypeDesc *itemType;
    const char *itemElement;
    const char *const *enumValues;
    int enumCount;
};

struct OperationDesc {
    const char *name;
    const TypeDesc *request;  // its members are the parameters; its XML name the body element
    const TypeDesc *response; // its members are the answer's parts; its XML name the answer element
};

enum class Style : quint8 {
    DocumentWrapped, // one element per operation holding the parameters
    DocumentLiteral, // the request object itself is the body element
    RpcEncoded,      // section-5 encoding: typed elements and SOAP-ENC arrays
};

struct HeaderDesc {
    const char *element;
    const TypeDesc *type;
};

struct ContractDesc {
    const char *id;       // our own name of the contract
    const char *port;     // the port type
    const char *identity; // the port type's interface identity; empty when it has none
    const char *ns;
    const char *encoding;
    Style style;
    const char *action; // pattern with %ns% and %operationName%; empty: an empty SOAPAction
    const char *endpoint;
    const HeaderDesc *headers;
    int headerCount;
    const TypeDesc *const *types; // in registration order
    int typeCount;
    const OperationDesc *operations; // in the port type's order
    int operationCount;

    const OperationDesc *operation(const QString &name) const;
    const TypeDesc *type(const QString &name) const;
};

// Index of a member by program name, -1 when the type has none of that name.
int memberIndex(const TypeDesc &type, const QString &name);
int memberIndexByWire(const TypeDesc &type, const QString &wire);

class Object;
using ObjectPtr = std::shared_ptr<Object>;

// One value of a member: a scalar, an object or the items of an array or repeated member.
struct Value {
    QVariant scalar;
    ObjectPtr object;
    std::vector<Value> items;

    Value() = default;
    Value(QVariant v) : scalar(std::move(v)) {}
    Value(const QString &s) : scalar(s) {}
    Value(const char *s) : scalar(QString::fromUtf8(s)) {}
    Value(int v) : scalar(qint64(v)) {}
    Value(qint64 v) : scalar(v) {}
    Value(double v) : scalar(v) {}
    Value(bool v) : scalar(v) {}
    Value(ObjectPtr o) : object(std::move(o)) {}
    static Value list(std::vector<Value> items)
    {
        Value v;
        v.items = std::move(items);
        return v;
    }
};

// An instance of a described type. A new object is empty: empty texts, zeros, no nested
// objects, empty lists and every optional member unset. It owns what it holds, so dropping
// the last reference to an answer frees its whole tree.
class Object {
public:
    explicit Object(const TypeDesc &type);
    static ObjectPtr make(const TypeDesc &type) { return std::make_shared<Object>(type); }

    const TypeDesc &type() const { return *m_type; }

    // Stores the value; an optional member counts as set from now on, even when empty.
    void set(int index, Value value);
    void set(const QString &member, Value value);
    const Value &get(int index) const { return m_values[size_t(index)]; }
    const Value &get(const QString &member) const;
    Value &slot(int index) { return m_values[size_t(index)]; }
    // Always true for a required member; for an optional one whether it was set or read.
    bool isSpecified(int index) const;
    bool isSpecified(const QString &member) const;

    QString text(const QString &member) const;
    qint64 integer(const QString &member) const;
    double real(const QString &member) const;
    bool boolean(const QString &member) const;
    ObjectPtr object(const QString &member) const;
    const std::vector<Value> &items(const QString &member) const;

private:
    const TypeDesc *m_type;
    std::vector<Value> m_values;
    std::vector<bool> m_specified;
};

// ---- writing and reading one message

struct Message {
    QByteArray xml;
    QString soapAction;
};

// The request of `op` with its parameters in `request` (an object of op.request) and
// the headers to send with it. `ns`, when given, stands for the contract's namespace: a port
// bound through its service description speaks the namespace that description names.
Message writeRequest(const ContractDesc &contract, const OperationDesc &op, const Object &request,
                     const QList<ObjectPtr> &headers = {}, const QString &ns = {});
// The answer element (the first child of the body) read as an object of op.response.
ObjectPtr readResponse(const ContractDesc &contract, const OperationDesc &op, const QDomElement &answer);

// One object written as an element of its own, and read back: the contract's types are
// checked with this, and a literal request is written this way.
QByteArray writeObject(const ContractDesc &contract, const Object &object, const QString &element = {});
ObjectPtr readObject(const ContractDesc &contract, const TypeDesc &type, const QDomElement &element);

// The SOAPAction of an operation, from the contract's pattern.
QString soapAction(const ContractDesc &contract, const QString &operation, const QString &ns = {});

// ---- the registry of contracts, filled once at start-up

// Registers a contract; the same contract a second time changes nothing.
void registerContract(const ContractDesc &contract);
// The registered contracts in registration order.
QList<const ContractDesc *> registeredContracts();
const ContractDesc *registeredContract(const QString &id);
// The first registered contract that declares this interface identity.
const ContractDesc *contractByIdentity(const QString &identity);

// Where a contract's calls go: its own default unless the installation set another.
QString endpoint(const ContractDesc &contract);
void setEndpoint(const QString &contractId, const QString &url);

// ---- calling

struct CallResult {
    ObjectPtr answer;     // the response object; empty on failure
    QString error;        // why it failed: transport, HTTP, a body that is not SOAP, or the fault's text
    bool fault = false;   // the service answered with a SOAP fault
    explicit operator bool() const { return answer != nullptr; }
};

// Where and how one call goes; empty fields take the contract's own.
struct CallOptions {
    QString endpoint;
    QString ns;
    int timeoutMs = 30000;
};

// One blocking call through the contract: writes the request, posts it with its SOAPAction
// and reads the answer. Never throws.
CallResult invoke(const ContractDesc &contract, const QString &operation, const Object &request,
                  const QList<ObjectPtr> &headers = {}, const CallOptions &options = {});
// A new, empty request object of an operation.
ObjectPtr newRequest(const ContractDesc &contract, const QString &operation);

} // namespace platform::soap
