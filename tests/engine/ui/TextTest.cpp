/*
 * Checks text layout and drawing: wrapping, alignment, truncation, Unicode handling and a missing
 * font. Labels are built in a box centred on the screen, so their vertices run from minus half the
 * box size to plus half. Line counts are read after Vertices(), whose rebuild lays the text out.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

Text& AddLabel(UiFixture& ui, glm::vec2 size, std::string_view text, int fontSize) {
    RectTransform& rt = ui.AddRect(ui.root(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    Text& label = rt.sceneObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    return label;
}

}  // namespace

TEST(Text, CyrillicMeasuresAndWrapsInsideItsRectangle) {
    UiFixture ui;
    Text& label = AddLabel(ui, {300, 400}, "Съешь же ещё этих мягких французских булок", 32);
    ASSERT_NE(label.font(), nullptr);
    EXPECT_GT(label.preferredWidth(), 300.0f);  // longer than the box on one line
    const auto& vertices = label.Vertices();
    ASSERT_FALSE(vertices.empty());
    EXPECT_GT(label.lineCount(), 1);
    EXPECT_EQ(label.visibleLineCount(), label.lineCount());
    const Rect& r = label.rectTransform()->rect();
    for (const UIVertex& v : vertices) {
        // One unit of slack, since a glyph's quad can reach slightly past the box the line was
        // measured in.
        EXPECT_GE(v.position.x, r.x - 1.0f);
        EXPECT_LE(v.position.x, r.xMax() + 1.0f);
        EXPECT_GE(v.position.y, r.y - 1.0f);
        EXPECT_LE(v.position.y, r.yMax() + 1.0f);
    }
    // One quad per visible glyph: every letter of the text is drawn (spaces are not).
    EXPECT_EQ(vertices.size(), 6u * 36u);
}

TEST(Text, AlignmentPlacesTheLineAndTruncationDropsWhatDoesNotFit) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
    };
    for (Case c :
         {Case{TextAnchor::UpperLeft, 0}, Case{TextAnchor::MiddleCenter, 1}, Case{TextAnchor::LowerRight, 2}}) {
        UiFixture ui;
        Text& label = AddLabel(ui, {400, 100}, "Играть", 40);
        label.SetAlignment(c.anchor);
        float lo = 1e9f, hi = -1e9f;
        for (const UIVertex& v : label.Vertices()) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        const float center = (lo + hi) * 0.5f;
        // The box runs from -200 to 200. A line at the left edge has its middle half a line width
        // inside it, the right case mirrors that, and a centred line has its middle at 0.
        const float expected[] = {-200.0f + label.preferredWidth() / 2, 0.0f, 200.0f - label.preferredWidth() / 2};
        // The tolerance covers the gap between the drawn glyph edges and the measured line width.
        EXPECT_NEAR(center, expected[c.column], 4.0f) << "column " << c.column;
    }

    UiFixture ui;
    Text& label = AddLabel(ui, {120, 60}, "один\nдва\nтри\nчетыре", 24);
    // Called for its rebuild alone; the line counts below come from that layout.
    label.Vertices();
    EXPECT_EQ(label.lineCount(), 4);
    // Four lines of size 24 need at least 96 units and the box has 60. lineCount still counts the
    // dropped lines, visibleLineCount does not.
    EXPECT_LT(label.visibleLineCount(), 4);
    label.SetVerticalOverflow(Text::VerticalWrap::Overflow);
    label.Vertices();
    EXPECT_EQ(label.visibleLineCount(), 4);
}

TEST(Text, UpperCaseFollowsUnicode) {
    // The letter ё lies outside the run from а to я, so shifting that run by a fixed offset would
    // miss it. Spaces and commas pass through unchanged.
    EXPECT_EQ(Utf8::ToUpper("играть ёж, play"), "ИГРАТЬ ЁЖ, PLAY");
    std::vector<char32_t> cps;
    // 0xFF cannot occur in valid UTF-8. The decoder replaces that one byte and goes on, so the
    // two-byte letter after it survives.
    Utf8::Decode("a\xFFб", cps);  // a broken byte shows as one replacement character
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', Utf8::kReplacement, U'б'}));
}

TEST(Text, MissingFontIsReportedOnceAndTheLayoutStillWorks) {
    UiFixture ui;
    ScopedLogCapture log;
    Text& label = AddLabel(ui, {300, 100}, "Уровень 1", 32);
    label.SetFontPath("fonts/Missing.ttf");  // relative: looked up under the asset root
    EXPECT_TRUE(label.Vertices().empty());
    EXPECT_EQ(label.preferredWidth(), 0.0f);
    Text& second = AddLabel(ui, {300, 100}, "Level", 32);
    // A second label with the same path must not log again: the report belongs to the font file,
    // not to the label.
    second.SetFontPath("fonts/Missing.ttf");
    second.Vertices();
    // The log is searched for the full path under the asset root, not the relative one the labels
    // were given.
    const std::string file = (AssetRoot() / "fonts" / "Missing.ttf").string();
    int reports = 0;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.find(file) != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    // The box keeps its place without a font: 300 wide and centred on 360, it starts at 210.
    EXPECT_NEAR(label.rectTransform()->WorldRect().x, 210.0f, 1e-3);
    ui.Frames(2);  // drawing passes do not trip over it
}
