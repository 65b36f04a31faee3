#pragma once

#include <platform/storedboolean.h>

#include <QString>

#include <optional>

namespace login {

// The remembered log-in of one form in "Z2009_USERS.xml": the check box and the login name.
// The password is never written; a password left in an older file is ignored and dropped
// at the next write.
struct RememberedLogin {
    bool edtOnthouden = false;
    QString edtInlognaam;
};

// "Z2009_USERS.xml" in the program folder, or beside the running program when none is given.
QString rememberedLoginFile(const QString &programFolder);

// What the file remembers for the form; empty when the file or the form's entry is missing
// or unreadable.
RememberedLogin readRememberedLogin(const QString &file, const QString &formName);

// Writes the form's entry, readable and writable by the owner only. Returns false (and logs
// why) when the file cannot be written; the log-in goes on without it.
bool writeRememberedLogin(const QString &file, const QString &formName, const RememberedLogin &values);

using platform::parseStoredBoolean;

} // namespace login
