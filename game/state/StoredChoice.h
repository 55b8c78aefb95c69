#pragma once

#include <string>

namespace game {

// The item stored as selected under itemName + "Selected" (itemName: the bus index and the kind,
// "0BusHorn"), checked against the `count` items the bus has: a value out of range gives the
// free item 0 and a warning naming the key.
int storedChoice(const std::string& itemName, int count);

}  // namespace game
