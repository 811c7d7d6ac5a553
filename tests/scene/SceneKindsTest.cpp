// The object kinds in a scene file: every kind of the table has its row, writes its keys in the
// row's order, reads back what it wrote, and takes the menu's values for the keys a file leaves out.
#include "objects/ObjectKinds.h"
#include "scene/SceneFile.h"
#include "scene/SceneKinds.h"
#include "scene/SceneWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

TEST(SceneKinds, EveryObjectKindHasARow) {
  std::set<std::int32_t> objectKinds, sceneKinds;
  for (const tObjectKind& row : ObjectKinds()) objectKinds.insert(row.Kind);
  for (const tSceneKind& row : SceneKinds()) {
    sceneKinds.insert(row.Kind);
    EXPECT_EQ(SceneKindOf(row.Word), &row);
    EXPECT_EQ(SceneKindOf(row.Kind), &row);
  }
  EXPECT_EQ(sceneKinds, objectKinds);
  EXPECT_EQ(SceneKindOf("anamorphosis"), nullptr);
}

// The menu's object of each kind: written with the row's keys in order, read and written again to
// the same text; an entry of only its name and kind reads as the menu's object too.
TEST(SceneKinds, TheMenuObjectOfEveryKindComesBack) {
  for (const tSceneKind& row : SceneKinds()) {
    SCOPED_TRACE(row.Word);
    LoadedScene scene;
    scene.View->Add(NewDefaultObject(row.Kind).release());
    const std::string text = SceneText(*scene.View, {}, {}, "");

    const auto entry = nlohmann::ordered_json::parse(text)["objects"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : entry.items()) keys.push_back(key);
    std::vector<std::string> expected{"name", "kind"};
    expected.insert(expected.end(), row.Keys.begin(), row.Keys.end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(entry["kind"], row.Word);

    const auto read = LoadSceneText(text, "");
    ASSERT_NE(read->View->First, nullptr);
    EXPECT_EQ(read->View->First->Kind, row.Kind);
    EXPECT_EQ(SceneText(*read->View, {}, {}, ""), text);

    const nlohmann::json bare = {{"objects", {{{"name", entry["name"]}, {"kind", row.Word}}}}};
    EXPECT_EQ(SceneText(*LoadSceneText(bare.dump(), "")->View, {}, {}, ""), text);
  }
}
