#include "contracts.h"

#include <stdexcept>

namespace webservices::contracts {

void registerAll()
{
    // The four contracts the program calls come first; the editions and partner contracts
    // that are only declared follow.
    static const char *const order[] = {"central",        "planner",        "plannerhttpget", "plannerhttppost",
                                        "dataservice",    "insurer",        "centralskeleton", "central2013",
                                        "dataservicerpc", "flighthistory",  "flightrecords",  "riderequest",
                                        "caredata"};
    for (const char *id : order)
        if (const platform::soap::ContractDesc *c = contract(QString::fromLatin1(id)))
            platform::soap::registerContract(*c);
    for (const platform::soap::ContractDesc *c : all())
        platform::soap::registerContract(*c);
}

bool faulted(const platform::soap::CallResult &result)
{
    if (!result && !result.fault)
        throw std::runtime_error(result.error.toStdString());
    return !result;
}

} // namespace webservices::contracts
