#pragma once
// What the web view asks of whoever draws its pages. The platform layer loads the page and
// routes its links; the game's interface code (which the platform may not include) implements
// this to lay the page out and put it on screen.

#include <memory>
#include <string>

namespace spire {

class WebView;

struct WebViewFrame {
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin at the top left
};

// One view's picture on screen.
class WebViewSurface {
 public:
  virtual ~WebViewSurface() = default;
  // A page to show: its HTML (empty with status 404: show a "not found" notice) and the
  // address it came from.
  virtual void ShowPage(const std::string& html, const std::string& address, int status) = 0;
  virtual void SetFrame(const WebViewFrame& frame) = 0;
  // Fade to visible (true) or away over `seconds`; no slide.
  virtual void SetVisible(bool visible, float seconds) = 0;
  virtual void ClearCache() = 0;  // drop laid-out pages and pictures
};

class WebViewPresenter {
 public:
  virtual ~WebViewPresenter() = default;
  // A surface for `view`; it reports taps through view.FollowLink and the back action through
  // view.Back. The view outlives its surface.
  virtual std::unique_ptr<WebViewSurface> CreateSurface(WebView& view) = 0;
};

}  // namespace spire
