#pragma once

#include <platform/lookup.h>
#include <platform/schema.h>

namespace platform { class Db; }
namespace shell { struct OwnerServices; }

namespace messaging {

// The tables of e-mail messaging: the companies' standard e-mail templates and the personal
// mailbox.
platform::SchemaComponent schema();

// What messaging offers the shell's forms: the look-ups and the mailbox clean-up below.
void registerServices(shell::OwnerServices &owners);

// The company's e-mail templates by description: all of them, or those of one kind.
QList<platform::LookupItem> emailTemplates(platform::Db &db, int company);
QList<platform::LookupItem> emailTemplatesOfKind(platform::Db &db, int company, int kind);

// The kind of the templates of the reports sent automatically.
inline constexpr int kReportTemplateKind = 21;

// Removes the personal messages marked deleted that a user of the company sent.
void purgeDeletedMessages(platform::Db &db, int company);

} // namespace messaging
