#pragma once
// The game-services facade: sign-in of the local user, leaderboards.
//
//   IsInitialized / Init   Init signs the local user in; afterwards exactly one of the two login
//                          events is raised (on desktop at once, succeeded).
//   ReportScore            sends a score to a board; failures are ignored.
//   ShowLeaderboardUI      the platform's own leaderboard screen.
//   LoadLocalUserScore     answers through the callback with the board's name and the local
//                          user's score, none when the user has reported nothing.
//
// Install an implementation with GameServices::Install (MobileServices installs the desktop
// one, DesktopGameServices.h, when none is installed); Current() is none until then. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spire {

// Listeners of a login event; listeners may remove themselves while it is raised.
class LoginEvent {
 public:
  using Listener = std::function<void()>;
  int Add(Listener listener);  // an id for Remove
  void Remove(int id);         // unknown ids are ignored
  void Raise() const;
  int Count() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

class GameServices {
 public:
  using ScoreCallback =
      std::function<void(const std::string& leaderboardName, std::optional<std::int64_t> score)>;

  virtual ~GameServices() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Init() = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardName) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardName) = 0;
  virtual void LoadLocalUserScore(const std::string& leaderboardName, ScoreCallback callback) = 0;

  LoginEvent userLoginSucceeded;
  LoginEvent userLoginFailed;

  static void Install(std::unique_ptr<GameServices> services);  // replaces the current one
  static GameServices* Current();
};

}  // namespace spire
