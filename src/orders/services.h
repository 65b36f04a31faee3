#pragma once

#include "referencerows.h"   // new rows of the articles

#include <platform/lookup.h>
#include <platform/schema.h>

namespace platform { class Db; }
namespace shell { struct OwnerServices; }

namespace shell { class CommandRegistry; }

namespace orders {

// The commands of orders, articles and funeral transport in the main window.
void registerCommands(shell::CommandRegistry &registry);


// The tables of articles, orders and funeral transport.
platform::SchemaComponent schema();

// What orders offers the shell's forms: the look-ups below.
void registerServices(shell::OwnerServices &owners);

// Look-ups: the company's articles of kind 0 and the funeral actions, each by description.
QList<platform::LookupItem> articles(platform::Db &db, int company);
QList<platform::LookupItem> funeralActions(platform::Db &db);

} // namespace orders
