#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The texts a column has held lately: lists repeat texts row after row and line after line
// (the document's partner and date, warehouses, units, handlers), and an equal text shares the
// one already made instead of making another. A small table indexed by the text's hash keeps
// the recent ones; it stays in the processor's cache however long the list (a large map of
// every text seen costs more in cache misses on a million lines than it saves).
struct TextCache {
    static constexpr size_t Slots = 256;
    struct Slot {
        std::string bytes;
        QVariant value;
    };
    std::vector<Slot> recent = std::vector<Slot>(Slots);
    const Slot *last = nullptr;

    QVariant text(const char *bytes, int size)
    {
        const std::string_view view(bytes, size_t(size));
        if (last && view == last->bytes)
            return last->value;
        Slot &slot = recent[std::hash<std::string_view>{}(view) % Slots];
        if (!slot.value.isValid() || view != slot.bytes) {
            slot.bytes = view;
            slot.value = QString::fromUtf8(bytes, size);
        }
        last = &slot;
        return slot.value;
    }
};

} // namespace qv
