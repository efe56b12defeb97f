/*
 * Keeps the registry in a function-local static map, built on first use, so registering from any
 * start-up code finds it ready.
 */
#include "shell/WindowRegistry.h"

#include <map>

namespace WindowRegistry {
namespace {
std::map<int, Entry> &entries()
{
    static std::map<int, Entry> table;
    return table;
}
} // namespace

void add(int command, Kind kind, Factory create)
{
    entries()[command] = Entry{kind, std::move(create)};
}

void remove(int command)
{
    entries().erase(command);
}

const Entry *find(int command)
{
    const auto it = entries().find(command);
    return it == entries().end() ? nullptr : &it->second;
}

} // namespace WindowRegistry
