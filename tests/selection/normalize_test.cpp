// The sent form of values: every date and time layout, wildcards, significant lengths, IN SELECTION.
#include "fakes.h"
#include "foundation/settings.h"
#include "selection/normalize.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(Normalize, ServerValuesOfEveryLayout)
{
    Settings().locale = {1, ".", ":"};
    struct Case {
        int type, format;
        const char* value;
        const char* sent;
    } cases[] = {
        {8, 4, "01.02.23", "230201"},
        {8, 5, "01.02.2023", "20230201"},
        {8, 5, "*.12.2023", "202312"},
        {8, 5, "31.*.2023", "2023  31"},
        {10, 6, "2024-03-05-07:08:09", "20240305070809"},
        {9, 7, "07:08", "0708"},
        {9, 8, "07:08:09", "070809"},
        {9, 9, "07:08:09:123", "070809"},
        {10, 10, "05.03.2024,07:08:09", "20240305070809"},
        {10, 17, "05.03.2024,07:08:09", "20240305070809"},
        {10, 11, "05.03.2024,07:08", "202403050708"},
        {10, 12, "03/05/2024,07:08:09", "20240305070809"},
        {10, 18, "03/05/2024,07:08:09", "20240305070809"},
        {10, 13, "03/05/2024,07:08", "202403050708"},
        {8, 14, "03/05/2024", "20240305"},
        {8, 30, "24-03-05", "240305"},
        {8, 31, "2024-03-05", "20240305"},
        {10, 32, "2024.03.05,07:08:09", "20240305070809"},
        {10, 33, "2024.03.05,07:08", "202403050708"},
        {10, 34, "2024/03/05,07:08:09", "20240305070809"},
        {10, 35, "2024/03/05,07:08", "202403050708"},
        {8, 101, "05.03.24", "240305"},
        {8, 102, "05.03.2024", "20240305"},
        {10, 103, "05.03.2024,07:08", "202403050708"},
        {10, 104, "05.03.2024,07:08:09", "20240305070809"},
        {10, 105, "05.03.2024,07:08:09", "20240305070809"},
        {2, 5, "01.02.2023", "01.02.2023"},  // numeric types are never rewritten
        {4, 1, "ABC", "ABC"},
        {8, 5, "garbage", "garbage"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionRequest::ServerValue(c.value, c.type, c.format), c.sent) << c.format << " " << c.value;
    Settings().locale = {0, "/", ":"};
    EXPECT_EQ(SelectionRequest::ServerValue("03/05/2024", 8, 102), "20240305");
    // A locale separator outside "/.,-:" does not cut the value: it is sent as it stands.
    Settings().locale = {1, " ", "h"};
    EXPECT_EQ(SelectionRequest::ServerValue("05 03 2024,07h08", 10, 103), "05 03 2024,07h08");
    EXPECT_EQ(SelectionRequest::ServerValue("05.03.2024,07:08", 10, 103), "202403050708");
    Settings().locale = LocaleDateSettings();
}

TEST(Normalize, CutsToTheSignificantLengthAndLeavesTheGivenRequest)
{
    CSearchRequest request;
    CSearchElement text;
    text.m_strOperator = "EQ";
    text.m_strValue = "ABCDEFGHIJ";
    text.m_nFormat = 1;
    text.m_nType = 4;
    text.m_nSignificantLength = 4;
    request.m_mapRows[1] = {text};
    CSearchRequest sent;
    ASSERT_TRUE(SelectionRequest::NormalizeRequest(request, nullptr, sent));
    EXPECT_EQ(sent.m_mapRows[1].front().m_strValue, "ABCD");
    EXPECT_EQ(request.m_mapRows[1].front().m_strValue, "ABCDEFGHIJ");
}

TEST(Normalize, InSelectionBecomesEqualityRowsInTextOrder)
{
    FakeTable table;
    table.columns = {{"JOBNAME", 0}, {"CREATED", 3}};
    table.selected[0] = {"B", "A", "B"};
    table.selected[3] = {"31.12.2023", "bad"};
    CSearchRequest request;
    CSearchElement in;
    in.m_strOperator = "IN";
    in.m_strLink = " ";
    in.m_nColumnIndex = 0;
    in.m_nType = 4;
    in.m_nFormat = 1;
    request.m_mapRows[1] = {in};
    CSearchRequest sent;
    ASSERT_TRUE(SelectionRequest::NormalizeRequest(request, &table, sent));
    ASSERT_EQ(sent.m_mapRows[1].size(), 2u);
    EXPECT_EQ(sent.m_mapRows[1].front().m_strOperator, "EQ");
    EXPECT_EQ(sent.m_mapRows[1].front().m_strValue, "A");
    EXPECT_EQ(sent.m_mapRows[1].back().m_strValue, "B");
    EXPECT_EQ(sent.m_mapRows[1].back().m_strLink, " ");

    // Without a table (scripts) the row stays; with no selected value the field sends nothing.
    ASSERT_TRUE(SelectionRequest::NormalizeRequest(request, nullptr, sent));
    EXPECT_EQ(sent.m_mapRows[1].front().m_strOperator, "IN");
    table.selected.erase(0);
    ASSERT_TRUE(SelectionRequest::NormalizeRequest(request, &table, sent));
    EXPECT_TRUE(sent.m_mapRows[1].empty());

    // A value that does not fit the field stops the request with message 659.
    in.m_nColumnIndex = 3;
    in.m_nType = 8;
    in.m_nFormat = 5;
    request.m_mapRows[1] = {in};
    qorin::test::ScriptedPrompter prompter {MessageButton::Ok};
    EXPECT_FALSE(SelectionRequest::NormalizeRequest(request, &table, sent));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_TRUE(prompter.boxes.front().text.endsWith("required search field format.bad"));
}

TEST(Normalize, HebrewValuesAreReordered)
{
    Settings().activeCodePage = 1255;
    CSearchRequest request;
    CSearchElement element;
    element.m_strOperator = "EQ";
    element.m_strValue = QString("AB ") + QChar(0x05D0) + QChar(0x05D1);
    element.m_nType = 2;
    element.m_nFormat = 2;
    request.m_mapRows[1] = {element};
    CSearchRequest sent;
    ASSERT_TRUE(SelectionRequest::NormalizeRequest(request, nullptr, sent));
    Settings().activeCodePage = 0;
    EXPECT_EQ(sent.m_mapRows[1].front().m_strValue, QString("AB ") + QChar(0x05D1) + QChar(0x05D0));
}

}  // namespace
