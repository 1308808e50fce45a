/*
 * Fetches a promotion record, then its picture, and turns a tap into an opened browser link. Awake
 * prepares getURL and image, which Start needs for its request; LoadInfomation reduces each kind
 * of failure to an empty answer, and OnInformation stores a good one and goes on to LoadImage.
 * bantroData is the state they share: the URL getters and OnClick work from it and do nothing
 * useful until it is filled. Both asynchronous callbacks hold a Ref to the widget and test it
 * first, since the widget may be gone when they run.
 */
#include "sdk/ZndBantro.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/net/Url.h"
#include "engine/serial/Json.h"
#include "engine/ui/Image.h"
#include "sdk/ZndImageCache.h"
#include "sdk/ZndNetwork.h"

namespace Zandrel::Bantro {

namespace {

// A link the browser may open: https, or http to this machine (the development server).
bool IsOpenableLink(const std::string& url) {
  // Text that does not parse as a URL is refused. With https the host does not matter; with http
  // it decides.
  std::optional<engine::net::UrlParts> parts = engine::net::ParseUrl(url);
  if (!parts) return false;
  if (parts->scheme == "https") return true;
  return parts->scheme == "http" && engine::net::IsLoopbackHost(parts->host);
}

}  // namespace

void ZndBantro::Awake() {
  BASE_URL = engine::Settings::Current().GetString(kHostSetting, "") + "/bantro";
  getURL = BASE_URL + "/get_bantro_info";
  image = GetComponent<engine::ui::Image>();
  if (engine::ui::Image* picture = image.get()) picture->SetEnabled(false);
}

void ZndBantro::Start() {
  // Without an Image beside the widget there is nowhere to show a picture, so the service is not
  // asked at all.
  if (!image) return;
  engine::Ref<ZndBantro> self(this);
  LoadInfomation(appKey, engine::text::EnumToString(GetOSType()), [self](std::optional<Data::BantroResponse> answer) {
    if (self) self->OnInformation(std::move(answer));
  });
}

void ZndBantro::LoadInfomation(std::string key, std::string device, ResultCallback onResult) {
  Data::BantroRequest request{std::move(key), std::move(device)};
  StartRoutine(Common::ZndNetwork::Post(
      getURL, engine::serial::ToJson(request),
      [onResult = std::move(onResult)](bool success, const std::string& result) {
        if (!onResult) return;
        if (!success) {
          Debug::LogWarning("ZndBantro: the promotion service did not answer (" + result + ")");
          onResult(std::nullopt);
          return;
        }
        Data::BantroResponse answer;
        if (engine::serial::Status status = engine::serial::FromJson(result, answer); !status) {
          Debug::LogWarning("ZndBantro: the promotion answer does not parse: " + status.message());
          onResult(std::nullopt);
          return;
        }
        if (!answer.bantro_image_info) {
          Debug::LogWarning("ZndBantro: the promotion answer has no picture record");
          onResult(std::nullopt);
          return;
        }
        onResult(std::move(answer));
      }));
}

// An empty answer leaves bantroData as it was. A record with show_on 0 is still kept, but no
// picture is loaded and the image stays disabled.
void ZndBantro::OnInformation(std::optional<Data::BantroResponse> answer) {
  if (!answer) return;
  bantroData = std::move(answer);
  if (bantroData->show_on > 0) LoadImage();
}

// Folder and file name are joined as they are, so info.url has to bring its own trailing slash.
std::string ZndBantro::GetImageURL() const {
  if (!bantroData || !bantroData->bantro_image_info) return {};
  const Data::ImageInfo& info = *bantroData->bantro_image_info;
  switch (adType) {
    case AdType::icon:
      return info.url + info.icon_name;
    case AdType::banner:
      return info.url + info.banner_name;
    case AdType::popup:
      return info.url + info.front_popup_name;
  }
  return {};
}

void ZndBantro::LoadImage() {
  engine::Ref<ZndBantro> self(this);
  ZndImageCache::LoadSprite(*this, adType, GetImageURL(), [self](engine::render::SpritePtr sprite, const std::string&) {
    if (!self) return;
    engine::ui::Image* picture = self->image.get();
    if (!picture) return;
    if (!sprite) {
      picture->SetEnabled(false);
      return;
    }
    picture->SetSprite(std::move(sprite));
    picture->SetEnabled(true);
    // Comes after SetSprite because the native size is taken from the sprite.
    if (self->useSetNativeSize) picture->SetNativeSize();
  });
}

// The marks begin with "&", so bantro_url must already hold a "?": "go?app=7" becomes
// "go?app=7&psid=QZ&psn=QZ&pssid=banner" and so on.
std::string ZndBantro::GetClickURL() const {
  if (!bantroData) return {};
  const std::string kind = engine::text::EnumToString(adType);
  return bantroData->bantro_url + "&psid=" + appKey + "&psn=" + appKey + "&pssid=" + kind + "&pssn=" + kind +
         "&kw=" + kind;
}

void ZndBantro::OnClick() {
  if (!bantroData) return;
  // The check runs on the finished URL, the same text that is opened, since its first part comes
  // from the service's answer.
  const std::string url = GetClickURL();
  if (!IsOpenableLink(url)) {
    Debug::LogWarning("ZndBantro: the promotion link is not an https link; not opened");
    return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace Zandrel::Bantro
