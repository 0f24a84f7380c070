#include "batch/path_values.h"

#include <gtest/gtest.h>

// Column values in output paths: known names replaced and cleaned per folder level, unknown ones and a lone
// "%" kept, and no value turning a level into "." or "..".
TEST(ScriptPaths, SubstituteKnownNamesPerLevel)
{
    const std::map<QString, QString> values {{"JOB", "A/B"}, {"DOT", ".."}, {"X", "1"}};
    struct Case {
        const char* path;
        const char* expected;
    };
    for (const Case c : {Case {"out/%JOB%.htm", "out/A_B.htm"}, Case {"%NONE%%X%.txt", "%NONE%1.txt"},
             Case {"50%/%X%", "50%/1"}, Case {"a/%DOT%/b", "a/__/b"}, Case {"../%X%", "../1"}, Case {"%%X%", "%1"}}) {
        EXPECT_EQ(script_paths::Substitute(QString::fromLatin1(c.path), values), QString::fromLatin1(c.expected))
            << c.path;
    }
}
