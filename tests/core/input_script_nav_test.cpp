// Menu keys in input scripts: a session driven by the keyboard or a gamepad on the menus is
// recorded and played again like one driven by the pointer.
#include <gtest/gtest.h>

#include "core/input_script.h"

namespace ld {
namespace {

TEST(InputScriptMenuKeys, NavTabAndSubmitRoundTripAndPlayIntoTheInput) {
  const InputScript script = InputScript::Parse("3 nav 0 -1\n4 tab -1\n5 submit\n");
  ASSERT_TRUE(script.errors.empty());
  EXPECT_EQ(InputScript::Parse(script.Serialize()).Serialize(), script.Serialize());
  InputScriptPlayer player(script);
  engine::InputState input;
  player.Apply(3, input, 0.0f);
  EXPECT_EQ(input.navigate, glm::ivec2(0, -1));
  input.BeginFrame();
  player.Apply(4, input, 0.0f);
  EXPECT_EQ(input.navigateNext, -1);
  input.BeginFrame();
  player.Apply(5, input, 0.0f);
  EXPECT_TRUE(input.submitPressed);

  InputScriptRecorder recorder;
  recorder.RecordFrame(0, input, 0.01f);
  EXPECT_NE(recorder.script().Serialize().find("0 submit"), std::string::npos);
  for (const char* bad : {"1 nav 2 0\n", "1 nav 0\n", "1 tab 0\n", "1 submit now\n"})
    EXPECT_EQ(InputScript::Parse(bad).errors.size(), 1u) << bad;
}

}  // namespace
}  // namespace ld
