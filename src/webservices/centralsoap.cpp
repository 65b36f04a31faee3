#include "contracts.h"
#include "services.h"

#include <stdexcept>

namespace webservices {

namespace soap = platform::soap;

namespace {

const soap::ContractDesc &central()
{
    // The program calls the central server through the first edition, which is also what the
    // port's interface identity resolves to.
    const soap::ContractDesc *c = contracts::contract(QStringLiteral("central"));
    Q_ASSERT(c);
    return *c;
}

// A failed call reaches the caller as an exception, for the application's handler to show.
soap::ObjectPtr callCentral(const QString &operation, const soap::Object &request)
{
    const soap::CallResult r = soap::invoke(central(), operation, request);
    if (!r)
        throw std::runtime_error(QStringLiteral("Centrale server: %1").arg(r.error).toStdString());
    return r.answer;
}

} // namespace

SubcentralAccountAnswer RequestZorvanSubcentralAccount(QWidget *, const SubcentralAccountRequest &request)
{
    const QString op = QStringLiteral("RequestZorvanSubcentralAccount");
    const soap::ObjectPtr in = soap::newRequest(central(), op);
    in->set(QStringLiteral("Creator"), request.Creator);
    in->set(QStringLiteral("Company"), request.Company);
    in->set(QStringLiteral("Email"), request.Email);
    in->set(QStringLiteral("Phone"), request.Phone);
    in->set(QStringLiteral("YOSID"), request.YOSID);
    const soap::ObjectPtr result = callCentral(op, *in)->object(op + QStringLiteral("Result"));
    SubcentralAccountAnswer answer;
    if (!result)
        return answer;
    answer.ResultCode = int(result->integer(QStringLiteral("ResultCode")));
    answer.Login = result->text(QStringLiteral("Login"));
    answer.Password = result->text(QStringLiteral("Password"));
    return answer;
}

} // namespace webservices
