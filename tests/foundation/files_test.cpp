#include "foundation/files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(Files, DeleteOldLogFilesByKeepTime)
{
    const char* names[] = {"Qorin-2025-02-17-11-59-59-7.log", "Qorin-2025-02-17-12-00-01-7.log",
        "Qorin-2025-02-30-10-00-00-1.log", "Data-2025-01-01-00-00-00-1.log", "Qorin.log",
        "qorin-2020-01-01-00-00-00-.LOG", "Qorin-2020-01-01-00-00-00-1.log.bak"};
    const struct {
        int keep;
        std::vector<bool> stays;
    } cases[] = {
        {24, {false, true, true, true, false, false, true}}, {0, {false, false, false, true, false, false, true}}};
    for (const auto& c : cases) {
        qorin::test::TempDir dir;
        for (const char* name : names)
            dir.write(name, "x");
        const QString folder = QString::fromStdString(dir.path() + "/");
        CQoTools::DeleteOldLogFiles(folder, "Qorin", c.keep, QDateTime(QDate(2025, 2, 18), QTime(12, 0, 0)));
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(QFile::exists(folder + names[i]), c.stays[i]) << c.keep << " " << names[i];
    }
}

}  // namespace
