#pragma once

#include <QString>

#include <platform/schema.h>

#include <optional>

namespace platform { class Db; }

namespace invoicing {

// The tables of debtors, invoicing and declarations.
platform::SchemaComponent schema();

// The collective-transport settings of a traveller (debtor).
struct TravellerCollective {
    QString rei_col_tariefletter;
    int rei_col_rekenregel = 0;
    int rei_col_gezinspas = 0;
    QString rei_col_vervoersoort;
    int rei_col_hoofd = 0;
};

// The traveller with its primary address; empty when the traveller is not found.
std::optional<TravellerCollective> collectiveTraveller(platform::Db &db, int reiId);

} // namespace invoicing
