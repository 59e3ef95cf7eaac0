#pragma once

#include <QString>

#include <string>
#include <string_view>

/// Item files store names in the Windows single-byte code page (Windows-1252). These convert
/// between those bytes and the text the boxes show.
namespace varnholt::ansi {

QString toText(std::string_view bytes);

/// A text the installer's records and the patches hold: UTF-8 where it is (an Enhanced
/// Edition's strings), else the code page, as the classic games' strings are.
QString utf8OrText(std::string_view bytes);

/// Characters the code page cannot hold become '?'.
std::string fromText(const QString& text);

} // namespace varnholt::ansi
