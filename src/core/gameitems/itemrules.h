#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

/// The rules the problem list checks an item against: one table, read by the check and by its
/// tests alike.
namespace varnholt::item {

/// Where a rule comes from.
enum class RuleBasis : unsigned char {
    Documented, ///< the format documentation states it
    Derived,    ///< follows from what the documentation states, reasoned here
};

/// One rule of the problem list.
struct Rule {
    std::string_view id;    ///< a short name, the same in the window and on the command line
    std::string_view field; ///< the field it concerns; "[n]" stands for an ability or effect
    /// What a problem of the rule says; {1}, {2}, … stand for its particulars.
    std::string_view message;
    RuleBasis basis;
    /// What the one-click fix does; empty where no fix is sound (what was meant is not known).
    std::string_view fix;
};

/// Every rule, in the order the problem list names its problems.
std::span<const Rule> itemRules();

/// The rule of an id; every id the check uses is in the table.
const Rule& itemRule(std::string_view id);

/// A rule's message with its particulars in place of {1}, {2}, …
std::string ruleText(const Rule& rule, std::initializer_list<std::string_view> particulars);

} // namespace varnholt::item
