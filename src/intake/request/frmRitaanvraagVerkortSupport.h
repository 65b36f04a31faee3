#pragma once

// Small helpers shared by the ride request's source files (the form is spread over several).

#include <platform/prompts.h>

#include <QString>

class QWidget;

namespace platform {
class Db;
}

namespace shell {
class Session;
}

namespace intake {

struct Refusal;
struct RoadLeg;

namespace requestform {

shell::Session &session();
bool setting(const char *name);
int constant(const char *name);
void showRefusal(QWidget *parent, const Refusal &r);
bool askQuestion(QWidget *parent, const QString &text, const QString &caption, bool defaultYes,
                 platform::MessageKind kind = platform::MessageKind::Question);
QString companyAddress(platform::Db &db, int company);
RoadLeg roadLeg(const QString &from, const QString &to);

} // namespace requestform
} // namespace intake
