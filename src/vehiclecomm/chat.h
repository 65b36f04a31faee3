#pragma once

#include "push.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform { class Db; }

namespace vehiclecomm {

// A vehicle the chat form offers: active, with a terminal kind above 1 and a running service
// of its company, with its app account when it has one.
struct ChatVehicle {
    int wag_id = 0, wag_kavri = 0, wag_bdr_id = 0, wag_dat_id = 0;
    QString shown;   // number - DESCRIPTION - REGISTRATION
    std::optional<AppAccount> account;
};
QList<ChatVehicle> chatVehicles(platform::Db &db, int company);

inline constexpr const char *kChatPush = "U heeft een nieuw chatbericht ontvangen";

struct ChatResult {
    int rows = 0, pushes = 0;
};
// Queues the text for one vehicle (any kind of the list), or for every vehicle of the list
// whose kind takes chat messages (2, 3, 4, 5, 6, 7, 12, 19, 20); as a question (action 98)
// for kinds 2, 3 and 4 when asked. Each vehicle with an app account is told by push; a
// failed push is told in its pop-up and the others still get theirs.
ChatResult sendChat(platform::Db &db, const QList<ChatVehicle> &vehicles, const QString &text, bool asQuestion,
                    bool toAll);

} // namespace vehiclecomm
