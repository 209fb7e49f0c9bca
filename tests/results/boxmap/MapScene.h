#pragma once

#include "FakeMapModel.h"

#include "style/KindStyle.h"

namespace nookly {

// A top level like a real one: two large folders with children (previews), a
// movie, a kind group, a folder with nothing below, and enough small files to
// fill an Others bucket.
inline void fillScene(FakeMapModel& m)
{
    using nookly::Node;
    const Node projects = folderNode("Projects", 120, Kind::code);
    const Node library = folderNode("Library", 80, Kind::appdata);
    m.children.insert(projects.id, {folderNode("Projects/nookly", 50), folderNode("Projects/site", 30),
                                    fileNode("Projects/dump.sql", 20, Kind::code),
                                    folderNode("Projects/old", 12), fileNode("Projects/a.zip", 4, Kind::code),
                                    fileNode("Projects/b.zip", 2, Kind::code), fileNode("Projects/c", 1, Kind::code)});
    m.children.insert(library.id, {folderNode("Library/Mail", 40, Kind::appdata),
                                   folderNode("Library/Photos", 30, Kind::appdata),
                                   fileNode("Library/big.db", 10, Kind::appdata)});
    QList<Node> cached{fileNode("cache/one", 12, Kind::cache), fileNode("cache/two", 8, Kind::cache),
                       fileNode("cache/three", 5, Kind::cache)};
    const Node group(QStringLiteral("g:cache"), label(Kind::cache), 25, Kind::cache, QString(), false, 3,
                     std::nullopt, std::nullopt, cached);
    m.root = {projects, library, fileNode("movie.mov", 45, Kind::media), group,
              folderNode("Downloads", 30, Kind::apps), fileNode("system.img", 14, Kind::system)};
    m.children.insert("f:/Downloads", {});
    for (int i = 0; i < 40; ++i)
        m.root.append(fileNode(QStringLiteral("small-%1.txt").arg(i), 0.05 + 0.01 * i, Kind::code));
}

} // namespace nookly
