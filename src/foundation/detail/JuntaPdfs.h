#pragma once
// The pages of PDF files merged into one file, through qpdf. Kept apart in
// standard types: qpdf's headers do not compile as C++20 under clang, so
// this source alone is built as C++17.
#include <string>
#include <vector>

namespace foundation_detail {

// Writes every page of the sources, in order, to destino; raises
// std::exception with qpdf's text when a source cannot be read or the
// file cannot be written.
void JuntaPdfs(const std::vector<std::string>& fontes, const std::string& destino);

}  // namespace foundation_detail
