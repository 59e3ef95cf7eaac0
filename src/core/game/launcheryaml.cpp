// Lutris's YAML, read with yaml-cpp. Built on the systems Lutris runs on, not on Windows.

#include "game/launcherconfigs.h"

#include <yaml-cpp/yaml.h>

namespace varnholt::game {

std::string yamlValue(std::string_view yaml, std::string_view section, std::string_view key) {
    // yaml-cpp reports a text that is no YAML, and a subscript of a node that is no mapping,
    // by exceptions; each of them means "not there".
    try {
        const YAML::Node root = YAML::Load(std::string(yaml));
        if (!root.IsMap())
            return {};
        const YAML::Node block = root[std::string(section)];
        if (!block.IsMap())
            return {};
        const YAML::Node value = block[std::string(key)];
        if (!value.IsScalar())
            return {};
        return value.Scalar();
    } catch (const YAML::Exception&) {
        return {};
    }
}

} // namespace varnholt::game
