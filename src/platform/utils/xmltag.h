#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The text between the first "<Tag>" and the first "</Tag>", found by plain, case-sensitive
// text search (no attributes, nesting or entities); empty when either is missing or the
// closing tag comes first. The list form searches its lines joined with line breaks.
QString ReadXMLTag(const QStringList &pakket, const QString &Tag);
QString ReadXMLTag(const QString &pakket, const QString &Tag);

} // namespace platform
