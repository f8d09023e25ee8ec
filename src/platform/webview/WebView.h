#pragma once
// WebView: a page shown full screen over the game, on its own scene object.
//
//   auto* view = WebView::Create();           // a new scene object carrying the view
//   view->SetFrame(0, 0, screenW, screenH);   // screen pixels
//   view->onMessageReceived = [](const std::string& path) { ... };
//   view->Load(address);
//   view->Show(0.4f);                         // fades in (no slide)
//
// Addresses:
//   http://…, https://…   handed to the system browser (Application::OpenURL, no shell). Asked
//                         for as the view's own page, the view has nothing to show and asks to
//                         close (onShouldClose); from a link, the page stays.
//   spireclimb://PATH     a message from the page: onMessageReceived(PATH) ("close", "showShop").
//   anything else         a page of the game, relative to the assets folder "Web/" (or to the
//                         page that links it); a fragment (#…) is ignored. Paths that leave that
//                         folder are refused. A page that is missing (or an empty address) shows
//                         the presenter's "not found" notice with status 404.
//
// The platform decides what a link does; the drawing is the presenter's (WebViewPresenter.h),
// which the game installs. Without a presenter the view still loads and routes, and shows
// nothing. Main thread only.

#include "engine/core/Component.h"
#include "platform/webview/WebViewPresenter.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace spire {

class WebView : public Component {
 public:
  static constexpr std::string_view kMessageScheme = "spireclimb://";
  static constexpr std::string_view kPageFolder = "Web/";

  // Page finished loading: status (200, 404) and the address.
  std::function<void(int status, const std::string& address)> onPageFinished;
  // The platform's back action: answer true to let the view close (it destroys nothing itself).
  std::function<bool()> onShouldClose;
  // A message from the page: the text after the message scheme.
  std::function<void(const std::string& path)> onMessageReceived;

  // A new scene object named "WebView" carrying a view; none without a world.
  static WebView* Create();
  static void SetPresenter(std::shared_ptr<WebViewPresenter> presenter);
  static WebViewPresenter* Presenter();
  static void Register();

  void SetFrame(int x, int y, int width, int height);
  void Load(const std::string& address);
  void Show(float fadeSeconds);
  void Hide(float fadeSeconds);
  void CleanCache();
  bool IsShowing() const { return showing_; }
  const std::string& Address() const { return address_; }
  const WebViewFrame& Frame() const { return frame_; }

  // From the presenter: a tap on a link of the shown page, and the back action (Escape, the
  // phone's back button). Back returns true when the view agreed to close.
  void FollowLink(const std::string& href);
  bool Back();

  // Where a link of the page at `base` leads ("Web/a.html" + "b.html#x" -> "Web/b.html"), or
  // the empty text when it leaves the page folder. Exposed for tests.
  static std::string ResolvePagePath(const std::string& base, const std::string& href);

 protected:
  void OnDestroy() override;

 private:
  void LoadPage(const std::string& path);

  std::unique_ptr<WebViewSurface> surface_;
  WebViewFrame frame_;
  std::string address_;
  std::string pagePath_;  // the page shown, "Web/…"
  bool showing_ = false;
};

}  // namespace spire
