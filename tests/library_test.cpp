// The library folders the loose records and scenes are sorted into, and the shipped samples.

#include "record/Library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "record/SceneFile.h"
#include "support/Recorders.h"

namespace xq {
namespace {

// Opening for writing creates the file empty; the ASSERT leaves only this helper, so the calling
// test records the failure and carries on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Lists only plain files directly inside the folder, sorted by name, so a sorted root shows just
// what stayed loose and comparisons with literal lists depend on that order.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(Library, JoinPathFoldsSeparators) {
    struct Case {
        QString folder, name, joined;
    };
    // Slashes doubled on either side of the join, or inside the folder, fold to one:
    // "//games//old/" with "//a.xqr" gives "/games/old/a.xqr".
    const Case cases[] = {
        {"/games", "a.xqr", "/games/a.xqr"},
        {"/games/", "a.xqr", "/games/a.xqr"},
        {"/games", "/a.xqr", "/games/a.xqr"},
        {"/", "a.xqr", "/a.xqr"},
        {"//games//old/", "//a.xqr", "/games/old/a.xqr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder.toStdString();
}

TEST(Library, FirstStartSortsEveryLooseFileIntoItsFolder) {
    QTemporaryDir dir;
    const QString root = dir.path();
    struct Case {
        const char* file;
        const char* folder;
    };
    // Matching ignores case, as "PFMtest" and "pfm01" show. Records matching no other name here,
    // like other.xqr, land in 胜和基本定式, and both .xqs scenes go to 局面.
    const Case cases[] = {
        {"pfm01.xqr", "梅花谱之屏风马"},
        {"PFMtest.xqr", "梅花谱之屏风马"},
        {"Phase1.xqr", "残局"},
        {"phase2.xqr", "残局"},
        {"七星聚会-自拟杀法.xqr", "四大名局"},
        {"尺蚓降龙甲.xqr", "四大名局"},
        {"千里独行.xqr", "四大名局"},
        {"野马操田.xqr", "四大名局"},
        {"zi01.xqr", "自出洞来无敌手"},
        {"CHU02.xqr", "自出洞来无敌手"},
        {"dong.xqr", "自出洞来无敌手"},
        {"lai.xqr", "自出洞来无敌手"},
        {"wu9.xqr", "自出洞来无敌手"},
        {"diary.xqr", "自出洞来无敌手"},
        {"shou.xqr", "自出洞来无敌手"},
        {"单车胜单士.xqr", "胜和基本定式"},
        {"other.xqr", "胜和基本定式"},
        {"局面01.xqs", "局面"},
        {"end.xqs", "局面"},
    };
    for (const Case& c : cases) touch(root + "/" + c.file);
    // Neither a record nor a scene, so it must be the only file left in the root after sorting.
    touch(root + "/notes.txt");

    SortLibrary(root);
    for (const Case& c : cases)
        EXPECT_TRUE(QFile::exists(root + "/" + c.folder + "/" + c.file)) << c.file;
    EXPECT_EQ(filesIn(root), QStringList{"notes.txt"});

    // A second start moves nothing: new loose files stay where they are.
    touch(root + "/pfm99.xqr");
    touch(root + "/new.xqs");
    // The folders already exist now, so neither new file moves; the expected list is in name order
    // because filesIn sorts.
    SortLibrary(root);
    EXPECT_EQ(filesIn(root), (QStringList{"new.xqs", "notes.txt", "pfm99.xqr"}));

    // A deleted folder is made again and filled from the files loose now.
    ASSERT_TRUE(QDir(root + "/局面").removeRecursively());
    // Only the missing 局面 is made again and takes new.xqs; pfm99.xqr stays loose because its own
    // folder still exists.
    SortLibrary(root);
    EXPECT_EQ(filesIn(root + "/局面"), QStringList{"new.xqs"});
    EXPECT_TRUE(QFile::exists(root + "/pfm99.xqr"));
}

TEST(Library, AFolderThatCannotBeMadeIsPassedOver) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // A plain file under the folder's name keeps that folder from being made.
    touch(root + "/局面");  // a file holds the folder's name
    touch(root + "/a.xqs");
    touch(root + "/pfm1.xqr");
    // One folder failing does not stop the rest: the scene stays loose while the record still
    // reaches its folder.
    SortLibrary(root);
    EXPECT_TRUE(QFile::exists(root + "/a.xqs"));
    EXPECT_TRUE(QFile::exists(root + "/梅花谱之屏风马/pfm1.xqr"));

    // The program starts all the same, sorting as its window loads.
    StartupArgs args;
    args.programFolder = root;
    // The table is started on that same root, and it must still load with no information box
    // shown.
    test::Fixture f(args);
    f.logonLocal();
    EXPECT_TRUE(f.table.isLoaded());
    EXPECT_TRUE(f.prompter.informations.isEmpty());
}

// Every record we ship replays to its last line, every scene loads, and each library folder
// receives some of them.
TEST(Samples, EveryShippedRecordReplaysAndEverySceneLoads) {
    const QDir samples(QStringLiteral(SAMPLES_DIR));
    const QStringList records = samples.entryList({"*.xqr"}, QDir::Files);
    const QStringList scenes = samples.entryList({"*.xqs"}, QDir::Files);
    // These minimum counts make the test fail when the samples folder is missing or nearly empty,
    // rather than pass with nothing checked.
    ASSERT_GE(records.size(), 10);
    ASSERT_GE(scenes.size(), 3);
    for (const QString& name : records) {
        test::Fixture f;
        f.logonLocal();
        ASSERT_EQ(f.table.LoadRecord(samples.filePath(name)), LoadOutcome::Replaying)
            << name.toStdString();
        // Steps until the replay reaches the record's last line index; a step that is not Played
        // stops the test, printing the file, the line reached and its text.
        while (f.table.replay().RecordLine() + 1 < f.table.replay().RecordLines.size()) {
            const StepOutcome step = f.table.ReplayRecord();
            ASSERT_EQ(step, StepOutcome::Played)
                << name.toStdString() << " line " << f.table.replay().RecordLine() + 1 << " "
                << f.table.replay().RecordLines.value(f.table.replay().RecordLine()).toStdString();
        }
    }
    for (const QString& name : scenes)
        EXPECT_TRUE(ReadSceneFile(samples.filePath(name)).has_value()) << name.toStdString();

    QTemporaryDir dir;
    // Copies are sorted, so the shipped samples themselves never move.
    for (const QString& name : records + scenes)
        ASSERT_TRUE(QFile::copy(samples.filePath(name), dir.filePath(name)));
    SortLibrary(dir.path());
    // Each listed library folder must receive at least one sample.
    for (const LibraryFolder& folder : LibraryFolders())
        EXPECT_FALSE(filesIn(dir.filePath(folder.name)).isEmpty()) << folder.name.toStdString();
}

}  // namespace
}  // namespace xq
