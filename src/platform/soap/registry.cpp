#include "contract.h"

#include "../soap.h"

#include <mutex>

namespace platform::soap {

namespace {

struct Registry {
    std::mutex mutex;
    QList<const ContractDesc *> contracts;
    QHash<QString, QString> endpoints;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void registerContract(const ContractDesc &contract)
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.contracts.contains(&contract))
        r.contracts.append(&contract);
}

QList<const ContractDesc *> registeredContracts()
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    return r.contracts;
}

const ContractDesc *registeredContract(const QString &id)
{
    for (const ContractDesc *c : registeredContracts())
        if (id == QLatin1String(c->id))
            return c;
    return nullptr;
}

const ContractDesc *contractByIdentity(const QString &identity)
{
    for (const ContractDesc *c : registeredContracts())
        if (*c->identity && identity.compare(QLatin1String(c->identity), Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QString endpoint(const ContractDesc &contract)
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    return r.endpoints.value(QString::fromUtf8(contract.id), QString::fromUtf8(contract.endpoint));
}

void setEndpoint(const QString &contractId, const QString &url)
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    if (url.isEmpty())
        r.endpoints.remove(contractId);
    else
        r.endpoints.insert(contractId, url);
}

ObjectPtr newRequest(const ContractDesc &contract, const QString &operation)
{
    const OperationDesc *op = contract.operation(operation);
    return op ? Object::make(*op->request) : nullptr;
}

CallResult invoke(const ContractDesc &contract, const QString &operation, const Object &request,
                  const QList<ObjectPtr> &headers, const CallOptions &options)
{
    CallResult result;
    const OperationDesc *op = contract.operation(operation);
    if (!op) {
        result.error = QStringLiteral("onbekende bewerking %1 van %2").arg(operation, QString::fromUtf8(contract.port));
        return result;
    }
    const Message m = writeRequest(contract, *op, request, headers, options.ns);
    const Response r = call(options.endpoint.isEmpty() ? endpoint(contract) : options.endpoint, m.soapAction, m.xml,
                            options.timeoutMs);
    if (!r) {
        result.error = r.error;
        result.fault = r.fault.has_value();
        return result;
    }
    result.answer = readResponse(contract, *op, r.answer);
    return result;
}

} // namespace platform::soap
