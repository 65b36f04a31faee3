#pragma once

#include <functional>

namespace platform { class Db; }

namespace personnel {

// What the free fields panel is made from, handed from the services to the form library that
// makes it (the window "VrijeVelden").
struct FreeFieldsRequest {
    platform::Db *db = nullptr;
    int bron = 0;
    std::function<bool()> ownerInserting;
};

} // namespace personnel
