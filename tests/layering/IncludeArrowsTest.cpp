// Which folder's sources include which: every #include of the sources that
// names one of our folders, quoted or in angle brackets, against the table of
// the "Dependencies" section of ARCHITECTURE.md, so that the table says every
// arrow the code has and the code has no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path sourceRoot = TARNWICK_SOURCE_DIR;

// A row of the table: a folder ("game/tiled") or a single file
// ("app/main.cpp"), and the folders its sources may include besides its own.
struct Row {
    std::set<std::string> includes;
    bool any = false; // "any": every folder
};

struct Table {
    std::map<std::string, Row> rows;

    // The row a file belongs to: its own when the table names it, else the
    // longest folder that holds it; none for a path outside every folder.
    std::optional<std::string> ownerOf(const std::string& path) const
    {
        if (rows.contains(path)) {
            return path;
        }
        std::optional<std::string> best;
        for (const auto& [name, row] : rows) {
            if (path.starts_with(name + "/") && (!best || name.size() > best->size())) {
                best = name;
            }
        }
        return best;
    }

    // The folder row an included path names: as ownerOf, but an included
    // file that has a row of its own still counts as its folder's.
    std::optional<std::string> folderOf(const std::string& path) const
    {
        std::optional<std::string> best;
        for (const auto& [name, row] : rows) {
            if (path.starts_with(name + "/") && (!best || name.size() > best->size())) {
                best = name;
            }
        }
        return best;
    }
};

std::vector<std::string> backticked(const std::string& cell)
{
    std::vector<std::string> found;
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        std::string name = cell.substr(open + 1, close - open - 1);
        open = close + 1;
        if (name.empty()) {
            continue;
        }
        if (name.ends_with('/')) {
            name.pop_back();
        }
        found.push_back(name);
    }
    return found;
}

// The rows "| `folder/` | `a/`, `b/` |" of the section "## Dependencies";
// "none" and "any" stand for no folder and every folder.
Table parseTable(const std::string& markdown)
{
    Table table;
    std::istringstream lines(markdown);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        if (line.starts_with("## ")) {
            inSection = line.starts_with("## Dependencies");
            continue;
        }
        if (!inSection || !line.starts_with("| `")) {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream split(line.substr(1));
        std::string cell;
        while (std::getline(split, cell, '|')) {
            cells.push_back(cell);
        }
        const auto owner = backticked(cells.at(0));
        if (owner.size() != 1 || cells.size() < 2) {
            continue;
        }
        Row row;
        const auto listed = backticked(cells[1]);
        row.includes.insert(listed.begin(), listed.end());
        row.any = listed.empty() && cells[1].find("any") != std::string::npos;
        table.rows[owner[0]] = row;
    }
    return table;
}

// An include of ours, as the path from the repository root when a quoted
// name stands beside the includer, else as written.
struct Include {
    std::string path;
    int line = 0;
};

struct Source {
    std::string path; // from the repository root, '/' between parts
    std::vector<Include> includes;
};

// The arrows the sources have that the table does not allow, and sources or
// includes that no row holds, one line each.
std::vector<std::string> wrongIncludes(const Table& table, const std::vector<Source>& sources)
{
    std::vector<std::string> wrong;
    for (const Source& source : sources) {
        const auto owner = table.ownerOf(source.path);
        if (!owner) {
            wrong.push_back(source.path + ": in no folder of the table");
            continue;
        }
        const Row& row = table.rows.at(*owner);
        const auto home = table.folderOf(source.path);
        for (const Include& include : source.includes) {
            const auto target = table.folderOf(include.path);
            const std::string where = source.path + ":" + std::to_string(include.line) + " includes " + include.path;
            if (row.any || (target && (target == home || row.includes.contains(*target)))) {
                continue;
            }
            wrong.push_back(target ? where + " (" + *owner + " -> " + *target + ")" : where + " (in no folder)");
        }
    }
    return wrong;
}

// The arrows the table allows that no source has: the table says only what is.
std::vector<std::string> unusedArrows(const Table& table, const std::vector<Source>& sources)
{
    std::set<std::pair<std::string, std::string>> used;
    for (const Source& source : sources) {
        const auto owner = table.ownerOf(source.path);
        for (const Include& include : source.includes) {
            const auto target = table.folderOf(include.path);
            if (owner && target) {
                used.emplace(*owner, *target);
            }
        }
    }
    std::vector<std::string> unused;
    for (const auto& [owner, row] : table.rows) {
        for (const std::string& target : row.includes) {
            if (!used.contains({owner, target})) {
                unused.push_back(owner + " -> " + target);
            }
        }
    }
    return unused;
}

// The name of an #include line, quoted or in angle brackets.
struct IncludedName {
    std::string name;
    bool quoted = false;
};

// The name a line `#include "a/b.hpp"` or `#include <a/b.hpp>` includes
// (spaces allowed around the '#' and before the name); none for any other line.
std::optional<IncludedName> includedName(std::string_view line)
{
    const auto skipSpaces = [&line] {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())) != 0) {
            line.remove_prefix(1);
        }
    };
    const auto take = [&line](std::string_view word) {
        if (!line.starts_with(word)) {
            return false;
        }
        line.remove_prefix(word.size());
        return true;
    };
    skipSpaces();
    if (!take("#")) {
        return std::nullopt;
    }
    skipSpaces();
    if (!take("include")) {
        return std::nullopt;
    }
    skipSpaces();
    const bool quoted = take("\"");
    if (!quoted && !take("<")) {
        return std::nullopt;
    }
    const std::size_t close = line.find(quoted ? '"' : '>');
    if (close == std::string_view::npos || close == 0) {
        return std::nullopt;
    }
    return IncludedName{std::string(line.substr(0, close)), quoted};
}

// The include of ours a line has, as written: every quoted name, and a name
// in angle brackets whose first part is one of our folders (every library
// exports the repository root, so <game/Level.hpp> builds as "game/Level.hpp"
// does); none for other lines and for system and library headers.
std::optional<IncludedName> includeOfOurs(std::string_view line, const std::set<std::string>& ourFolders)
{
    const std::optional<IncludedName> included = includedName(line);
    if (!included) {
        return std::nullopt;
    }
    const std::size_t slash = included->name.find('/');
    if (included->quoted || (slash != std::string::npos && ourFolders.contains(included->name.substr(0, slash)))) {
        return included;
    }
    return std::nullopt;
}

// The folders at the top of the repository, hidden ones aside.
std::set<std::string> topFolders()
{
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(sourceRoot)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !name.starts_with('.')) {
            folders.insert(name);
        }
    }
    return folders;
}

Source readSource(const fs::path& file, const std::set<std::string>& ourFolders)
{
    Source source{file.lexically_relative(sourceRoot).generic_string(), {}};
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::optional<IncludedName> included = includeOfOurs(line, ourFolders);
        if (!included) {
            continue;
        }
        std::string path = included->name;
        const fs::path beside = file.parent_path() / path;
        if (included->quoted && fs::exists(beside)) {
            path = beside.lexically_normal().lexically_relative(sourceRoot).generic_string();
        }
        source.includes.push_back({path, number});
    }
    return source;
}

// Every .cpp and .hpp of the repository outside hidden folders and build
// folders (those with a CMakeCache.txt).
std::vector<Source> readSources()
{
    const std::set<std::string> ourFolders = topFolders();
    std::vector<Source> sources;
    for (auto it = fs::recursive_directory_iterator(sourceRoot); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with('.') || fs::exists(it->path() / "CMakeCache.txt"))) {
            it.disable_recursion_pending();
            continue;
        }
        const auto extension = it->path().extension();
        if (it->is_regular_file() && (extension == ".cpp" || extension == ".hpp")) {
            sources.push_back(readSource(it->path(), ourFolders));
        }
    }
    return sources;
}

std::string readArchitecture()
{
    std::ifstream in(sourceRoot / "ARCHITECTURE.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST(IncludeArrows, TheCheckFollowsTheTableRows)
{
    const Table table = parseTable("## Dependencies\n"
                                   "| Folder | Includes |\n"
                                   "|---|---|\n"
                                   "| `lib/` | none |\n"
                                   "| `game/` | `lib/` |\n"
                                   "| `game/tiled/` | `lib/` |\n"
                                   "| `game/main.cpp` | `lib/`, `menus/` |\n"
                                   "| `menus/` | `game/`, `lib/` |\n"
                                   "| `tests/` | any |\n"
                                   "## Next\n"
                                   "| `late/` | none |\n");
    ASSERT_EQ(table.rows.size(), 6u);
    const std::vector<Source> sources{
        {"lib/A.cpp", {{"lib/A.hpp", 1}}},
        {"game/B.cpp", {{"game/tiled/Map.hpp", 2}, {"lib/A.hpp", 3}}},
        {"game/tiled/Map.cpp", {{"game/B.hpp", 4}, {"lib/A.hpp", 5}}},
        {"game/main.cpp", {{"menus/Menu.hpp", 6}, {"lib/A.hpp", 7}}},
        {"game/C.cpp", {{"menus/Menu.hpp", 8}}},
        {"gamex/D.cpp", {}},
        {"menus/Menu.cpp", {{"game/B.hpp", 9}, {"nowhere/E.hpp", 10}, {"lib/A.hpp", 11}}},
        {"tests/T.cpp", {{"menus/Menu.hpp", 12}, {"nowhere/E.hpp", 13}}},
    };
    EXPECT_EQ(wrongIncludes(table, sources), (std::vector<std::string>{
                                                 "game/B.cpp:2 includes game/tiled/Map.hpp (game -> game/tiled)",
                                                 "game/tiled/Map.cpp:4 includes game/B.hpp (game/tiled -> game)",
                                                 "game/C.cpp:8 includes menus/Menu.hpp (game -> menus)",
                                                 "gamex/D.cpp: in no folder of the table",
                                                 "menus/Menu.cpp:10 includes nowhere/E.hpp (in no folder)",
                                             }));
    EXPECT_EQ(unusedArrows(table, sources), std::vector<std::string>{});
    EXPECT_EQ(unusedArrows(table, {}),
              (std::vector<std::string>{"game -> lib", "game/main.cpp -> lib", "game/main.cpp -> menus",
                                        "game/tiled -> lib", "menus -> game", "menus -> lib"}));
}

TEST(IncludeArrows, IncludesOfOurFoldersCountQuotedOrInAngleBrackets)
{
    const std::set<std::string> ourFolders{"game", "screens"};
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"#include \"game/Level.hpp\"", "game/Level.hpp"},
        {"#include \"Beside.hpp\"", "Beside.hpp"},
        {"#include <screens/AppStatePause.hpp>", "screens/AppStatePause.hpp"},
        {"  #  include   <game/tiled/Map.hpp> // why", "game/tiled/Map.hpp"},
        {"#include <vector>", std::nullopt},
        {"#include <SFML/Graphics/Color.hpp>", std::nullopt},
        {"#include <box2d/box2d.h>", std::nullopt},
        {"#include <gamex/A.hpp>", std::nullopt},
        {"#include <game>", std::nullopt},
        {"// #include <game/Level.hpp>", std::nullopt},
        {"#include <>", std::nullopt},
    };
    for (const auto& [line, path] : cases) {
        const auto included = includeOfOurs(line, ourFolders);
        EXPECT_EQ(included ? std::optional<std::string>(included->name) : std::nullopt, path) << line;
    }
}

TEST(IncludeArrows, TheSourcesHaveTheArrowsOfTheArchitectureAndNoOther)
{
    const Table table = parseTable(readArchitecture());
    for (const char* folder : {"framework", "ui", "app", "game", "game/tiled", "screens", "tests"}) {
        ASSERT_TRUE(table.rows.contains(folder)) << "ARCHITECTURE.md has no row for " << folder << "/";
    }
    const std::vector<Source> sources = readSources();
    ASSERT_GT(sources.size(), 100u);
    const auto wrong = wrongIncludes(table, sources);
    EXPECT_TRUE(wrong.empty()) << "includes that ARCHITECTURE.md does not allow:" << joined(wrong);
    const auto unused = unusedArrows(table, sources);
    EXPECT_TRUE(unused.empty()) << "arrows of ARCHITECTURE.md that no source has:" << joined(unused);
}

} // namespace
