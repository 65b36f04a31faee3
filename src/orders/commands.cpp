// What orders offers the shell's forms.
#include "services.h"

#include <shell/services.h>

namespace orders {

void registerServices(shell::OwnerServices &o)
{
    o.articles = articles;
    o.funeralActions = [](platform::Db &db, int) { return funeralActions(db); };
}

} // namespace orders
