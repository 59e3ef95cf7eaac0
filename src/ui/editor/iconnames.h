#pragma once

#include <array>
#include <string_view>

namespace varnholt {

/// List of the inventory and quick-slot icon boxes.
extern const std::array<std::string_view, 488> InventoryIconNames;
/// List of the description ("Right-Click") icon box.
extern const std::array<std::string_view, 249> DescriptionIconNames;
/// List of the ground ("In Stores") icon box.
extern const std::array<std::string_view, 63> GroundIconNames;

} // namespace varnholt
