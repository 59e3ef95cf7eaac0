#pragma once

#include "item/category.h"
#include "item/itemdocument.h"
#include "item/itemfile.h"

#include <filesystem>
#include <stdexcept>

namespace varnholt::test {

/// What the window does around the core's load and save, for tests of the core alone: the
/// flag display sets every bit cell from its byte, and the save marks UnknowType for the
/// categories whose type fields are not written.
inline void showFlags(ItemDocument& doc) { mirrorFlagBytes(doc); }

inline void markCategory(ItemDocument& doc) {
    if (categoryOf(doc.itemtype).setsUnknowType())
        doc.UnknowType = -1;
}

/// Loads a file as the Open command does (with the flag display).
inline ItemDocument loaded(const std::filesystem::path& path) {
    ItemDocument doc;
    if (ReadItemFile(path, doc).kind != ReadStatus::Loaded)
        throw std::runtime_error("cannot load " + path.string());
    showFlags(doc);
    return doc;
}

/// Saves as the Save command does once the boxes are collected.
inline WriteStatus saved(ItemDocument& doc, FileAccess& files = systemFiles()) {
    markCategory(doc);
    return WriteItemFile(doc, files).kind;
}

} // namespace varnholt::test
