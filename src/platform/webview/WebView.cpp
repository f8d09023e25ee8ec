/*
 * Shows pages from the game's resources on a surface made by the installed presenter, and sorts
 * links. Load takes addresses from the game and FollowLink those from a page; message and external
 * addresses are handled apart, while local ones go through ResolvePagePath to LoadPage, which
 * reads the page and passes it to the surface. That surface is first made during a page load, so
 * the frame is stored until then. pagePath_ is the base for relative links.
 */
#include "platform/webview/WebView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "platform/Application.h"

#include <optional>
#include <vector>

namespace spire {
namespace {

std::shared_ptr<WebViewPresenter>& PresenterSlot() {
  static std::shared_ptr<WebViewPresenter> presenter;
  return presenter;
}

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool IsExternal(std::string_view address) {
  return StartsWith(address, "http://") || StartsWith(address, "https://");
}

}  // namespace

// Null when there is no current world.
WebView* WebView::Create() {
  World* world = World::Current();
  if (!world) return nullptr;
  return world->CreateGameObject("WebView")->AddComponent<WebView>();
}

void WebView::SetPresenter(std::shared_ptr<WebViewPresenter> presenter) {
  PresenterSlot() = std::move(presenter);
}
WebViewPresenter* WebView::Presenter() { return PresenterSlot().get(); }

void WebView::SetFrame(int x, int y, int width, int height) {
  frame_ = {x, y, width, height};
  if (surface_) surface_->SetFrame(frame_);
}

// Turns a link into a resource path, or an empty string when it is refused. From base
// "a/b/c.html", "../d.html#x" loses its fragment, joins to "a/b/../d.html" and becomes "a/d.html",
// which must still lie in the page folder.
std::string WebView::ResolvePagePath(const std::string& base, const std::string& href) {
  std::string target = href.substr(0, href.find_first_of("#?"));
  // A link with only a query or fragment stays on the base page.
  if (target.empty()) return base.empty() ? std::string() : base;
  std::string joined;
  if (target.front() == '/') {
    joined = target.substr(1);
  } else if (StartsWith(target, kPageFolder)) {
    joined = target;
  } else {
    const std::string& from = base.empty() ? std::string(kPageFolder) : base;
    // Cuts the file name off the base. Without a slash, npos + 1 is 0 and nothing of the base
    // remains.
    joined = from.substr(0, from.rfind('/') + 1) + target;
  }
  // Normalise "." and ".." and refuse anything outside the page folder.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      // Climbing above the top is refused instead of being ignored.
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != "." && part.find('\\') == std::string::npos) {
      parts.push_back(part);
    } else if (part.find('\\') != std::string::npos) {
      return {};
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  // Tested after the dots are resolved, because a path can start in the folder and leave it
  // through "..". The size test refuses the bare folder.
  if (!StartsWith(out, kPageFolder) || out.size() <= kPageFolder.size()) return {};
  return out;
}

void WebView::Load(const std::string& address) {
  address_ = address;
  if (IsExternal(address)) {
    Application::OpenURL(address);
    if (onPageFinished) onPageFinished(200, address);
    // Nothing of it shows here: the view steps aside as if the player had gone back.
    Back();
    return;
  }
  if (StartsWith(address, kMessageScheme)) {
    FollowLink(address);
    return;
  }
  LoadPage(ResolvePagePath({}, address));
}

void WebView::LoadPage(const std::string& path) {
  std::optional<std::string> html;
  if (!path.empty()) html = Resources::ReadBytes(path);
  const int status = html ? 200 : 404;
  if (!html) Log::Warning("web view: no page \"{}\"", address_);
  // After a missing page the base is empty, so relative links count from the page folder again.
  pagePath_ = html ? path : std::string();
  if (!surface_) {
    // Without a presenter the page is still read and reported; the next load tries again to make a
    // surface.
    if (WebViewPresenter* p = Presenter()) {
      surface_ = p->CreateSurface(*this);
      if (surface_) surface_->SetFrame(frame_);
    }
  }
  // A missing page is shown too, as empty text with status 404, so the surface can react to it.
  if (surface_) surface_->ShowPage(html.value_or(std::string()), address_, status);
  if (onPageFinished) onPageFinished(status, address_);
}

void WebView::FollowLink(const std::string& href) {
  if (StartsWith(href, kMessageScheme)) {
    std::string path = href.substr(kMessageScheme.size());
    while (!path.empty() && path.back() == '/') path.pop_back();
    Log::Info("web view: message \"{}\"", path);
    if (onMessageReceived) onMessageReceived(path);
    return;
  }
  if (IsExternal(href)) {
    Application::OpenURL(href);
    return;
  }
  if (!href.empty() && href.front() == '#') return;  // a place on the same page
  const std::string path = ResolvePagePath(pagePath_, href);
  if (path.empty()) {
    Log::Warning("web view: refused the link \"{}\"", href);
    return;
  }
  // From here on the address is the resolved path, without the link's query or fragment, whereas
  // Load keeps the address as given.
  address_ = path;
  LoadPage(path);
}

// The handler decides the answer; with none set it is false.
bool WebView::Back() { return onShouldClose ? onShouldClose() : false; }

void WebView::Show(float fadeSeconds) {
  showing_ = true;
  if (surface_) surface_->SetVisible(true, fadeSeconds);
}

void WebView::Hide(float fadeSeconds) {
  showing_ = false;
  if (surface_) surface_->SetVisible(false, fadeSeconds);
}

void WebView::CleanCache() {
  if (surface_) surface_->ClearCache();
}

void WebView::OnDestroy() { surface_.reset(); }

void WebView::Register() { TypeRegistry::Register<WebView, Component>("WebView"); }

}  // namespace spire
