/*
 * Keeps one process-wide table of click operations, looked up by name.
 */
#include "base_module/tools/ui/ClickOperations.h"

namespace base_module {

std::map<std::string, ClickOperations::Operation, std::less<>>& ClickOperations::Table() {
    // Built on first use, so it exists however early an operation is offered.
    static std::map<std::string, Operation, std::less<>> table;
    return table;
}

// Adding a name again replaces the earlier operation.
void ClickOperations::Add(std::string name, Operation operation) { Table()[std::move(name)] = std::move(operation); }

const ClickOperations::Operation* ClickOperations::Find(std::string_view name) {
    // The transparent comparator lets a string_view be looked up without building a string.
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::string ClickOperations::Names() {
    std::string names;
    for (const auto& [name, operation] : Table()) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

}  // namespace base_module
