#pragma once

#include "style/kit/SymbolTable.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QStringView>

#include <iterator>
#include <optional>
#include <string_view>

class QPainter;

namespace nookly {

// A named symbol of the design ("folder", "chevron.down", ...). Written as a
// literal, an unknown name does not compile; names that arrive at run time go
// through `named`.
class Symbol {
public:
    consteval Symbol(const char* name) : index_(find(name)) {} // NOLINT: literals convert

    static std::optional<Symbol> named(QStringView name);

    const char* name() const { return symbolTable[index_].name; }
    const char* icon() const { return symbolTable[index_].icon; }
    friend constexpr bool operator==(Symbol, Symbol) = default;

private:
    constexpr explicit Symbol(int index, int) : index_(index) {}

    static consteval int find(const char* name)
    {
        for (int i = 0; i < int(std::size(symbolTable)); ++i)
            if (std::string_view(symbolTable[i].name) == name)
                return i;
        throw "unknown symbol name: add it to SymbolTable.h";
    }

    int index_;
};

// Draws `symbol` as a glyph of the interface font at `size` points and
// `weight` would be, tinted `color`, centred in `box`.
void drawSymbol(QPainter& painter, const QRectF& box, Symbol symbol, double size, const QColor& color,
                QFont::Weight weight = QFont::Normal);

// The square a symbol of `size` points takes.
double symbolSide(double size);

// The symbol rendered for a device pixel ratio; cached, so drawing it every
// frame costs a copy. GUI thread only.
QPixmap symbolPixmap(Symbol symbol, double size, const QColor& color, QFont::Weight weight, qreal dpr);

} // namespace nookly
