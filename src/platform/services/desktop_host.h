#pragma once
// The host activity on a desktop. It knows the advert and privacy-policy methods, logs each call
// and shows nothing: a rewarded advert ("ADShowAward" with "Double") is answered at the end of the
// frame that asked, the reward reply called by name on a named scene object as the real host
// would. A configured advertSeconds stands a visible pause in for the advert (advertShowing() is
// true and advertLabel() gives a text the front end draws), for trying the phone's flow.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/host_activity.h"

namespace ld::services {

// Where the rewarded reply goes by default: the run HUD's scene object and its gem-doubling method.
inline constexpr std::string_view kRewardReplyObject = "GamePlayGUI";
inline constexpr std::string_view kRewardReplyMethod = "DoubelGemCall_Back";
// The award name that earns a reply.
inline constexpr std::string_view kRewardedAward = "Double";

struct DesktopHostConfig {
  std::string replyObject{kRewardReplyObject};
  std::string replyMethod{kRewardReplyMethod};
  float advertSeconds = 0.0f;  // unscaled: a paused game still sees the advert end
};

class DesktopHost final : public HostActivity {
 public:
  explicit DesktopHost(DesktopHostConfig config = {});

  HostCallStatus Call(std::string_view method, std::span<const HostArg> args) override;
  void Tick(float unscaledDeltaTime) override;
  bool showsAdverts() const override { return config_.advertSeconds > 0.0f; }

  bool advertShowing() const { return advertLeft_ > 0.0f; }
  std::string_view advertLabel() const { return advertShowing() ? "Advert" : ""; }
  float advertTimeLeft() const { return advertLeft_; }
  // Every call that reached a known method, as "Method(arg, ...)", in order.
  const std::vector<std::string>& calls() const { return calls_; }
  const DesktopHostConfig& config() const { return config_; }

 private:
  DesktopHostConfig config_;
  float advertLeft_ = 0.0f;
  std::vector<std::string> calls_;
};

}  // namespace ld::services
