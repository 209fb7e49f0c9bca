#pragma once

namespace nookly {

// The design's symbol names and the outline icons (lucide-static) that draw
// them. The build reads this table: it compiles each icon into the resources and
// stops with an error when an icon does not exist, and `Symbol` refuses at
// compile time any name that is not here. One entry per line, as written.
struct SymbolEntry {
    const char* name;
    const char* icon;
};

inline constexpr SymbolEntry symbolTable[] = {
    {"arrow.right", "arrow-right"},
    {"arrow.up.left.and.arrow.down.right", "maximize-2"},
    {"checkmark", "check"},
    {"chevron.down", "chevron-down"},
    {"chevron.left", "chevron-left"},
    {"chevron.right", "chevron-right"},
    {"doc", "file"},
    {"eraser", "eraser"},
    {"folder", "folder"},
    {"gearshape", "settings"},
    {"info.circle", "info"},
    {"line.3.horizontal.decrease", "list-filter"},
    {"lock.open", "lock-open"},
    {"person", "user"},
    {"person.crop.circle", "circle-user"},
    {"trash", "trash-2"},
    {"xmark", "x"},
};

} // namespace nookly
