/*
 * Drives one ResourceDownload and turns its callbacks into text, a bar and a scene change. init
 * prepares the search path and the widgets; the work starts when the entering transition has
 * finished, with the build information read first because the request needs the version name.
 * Progress and counter calls then update the screen until either OnFailed marks it stopped or
 * MoveToLoadingScene fades away.
 */
#include "game/lobby/resource_download_layer.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/platform/message_box.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/loading_layer.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 3.0f;
constexpr int kLabelSize = 20;
constexpr engine::Color4B kOutline{58, 35, 64, 255};

// The name the notice gives to each way a pack can fail.
const char* FailureTitle(ResourceDownload::Failure kind) {
  // Covers just the kinds that reach the default branch of OnFailed with a title of their own;
  // others get an empty title.
  switch (kind) {
    case ResourceDownload::Failure::kCreateFile: return "Download error: cannot create the file";
    case ResourceDownload::Failure::kPackNetwork: return "Download error: network";
    case ResourceDownload::Failure::kUncompress: return "Download error: cannot uncompress the file";
    default: return "";
  }
}

}  // namespace

engine::Scene* ResourceDownloadLayer::createScene(const Hosts& hosts) {
  ResourceDownloadLayer* layer = create(hosts);
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool ResourceDownloadLayer::init(const Hosts& hosts) {
  if (!BasePopupLayer::init()) return false;
  setName("ResourceDownloadLayer");
  hosts_ = hosts;
  // Downloaded files win over the packaged ones.
  auto* files = engine::FileUtils::getInstance();
  files->addSearchPath(files->getWritablePath() / kFolderName, true);

  engine::Node* title = engine::LayoutReader::load(LoadingLayer::kTitleLayout);
  addChild(title);
  engine::Node* panel = engine::LayoutChild(title, "download");
  if (panel) panel->setVisible(true);
  bar_base_ = engine::LayoutChild(panel, "title_bar_base");
  progress_bar_ = engine::LayoutChild<engine::LoadingBar>(bar_base_, "title_bar");
  if (progress_bar_) progress_bar_->setPercent(0);
  // The loading scene's own status text is not used here.
  if (engine::Node* own_status = engine::LayoutChild(panel, "lb_01")) own_status->setVisible(false);
  touch_hint_ = engine::LayoutChild(engine::LayoutChild(title, "touch"), "title_touch");
  if (touch_hint_) touch_hint_->setVisible(false);

  const engine::Size size = engine::Director::getInstance()->getWinSize();
  status_label_ = AddLabelTTF(this, "", kLabelSize, {size.width / 2, size.height / 2});
  counter_label_ = AddLabelTTF(this, "", kLabelSize, {size.width * 2 / 3, size.height / 4});
  // The house outline keeps the words readable over the bright title picture.
  for (engine::Label* label : {status_label_, counter_label_}) label->enableOutline(kOutline, 2);
  return true;
}

void ResourceDownloadLayer::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  // Must run before ConnectServerStart, which copies version_name_ into the settings; in the other
  // order the server would be asked with "unknown".
  GetBuildInfoJson();
  ConnectServerStart();
}

void ResourceDownloadLayer::GetBuildInfoJson() {
  const auto text = engine::FileUtils::getInstance()->getStringFromFile("BuildInfo.json");
  rapidjson::Document info;
  if (text) info.Parse(text->c_str());
  if (text && !info.HasParseError() && info.IsObject()) {
    // Overwrites a member only when the key exists and holds a string. Otherwise the default
    // stays: "unknown", or "100" for the version number.
    const auto field = [&info](const char* key, std::string& into) {
      auto found = info.FindMember(key);
      if (found != info.MemberEnd() && found->value.IsString()) into = found->value.GetString();
    };
    field("BUILD_DATE", build_date_);
    field("VERSION_CODE", version_code_);
    field("VERSION_NAME", version_name_);
    field("VERSION_NAME_NUMBER", version_name_number_);
  }
  engine::Log("Game Version: {} ({})", version_name_, version_code_);
}

void ResourceDownloadLayer::ConnectServerStart() {
  // One download per screen: download_ is not reset after a failure, so a second call here does
  // nothing.
  if (download_) return;
  ResourceDownload::Settings settings;
  // The path begins with a slash, so the host must be given without one at its end.
  settings.version_url = hosts_.version_host + kVersionPath;
  settings.pack_host = hosts_.pack_host;
  settings.client_version = version_name_;
  // Has to be the folder init put on the search path, or the installed packs would not be found.
  settings.folder = engine::FileUtils::getInstance()->getWritablePath() / kFolderName;
  // The answers reach this screen only while it is there: the download goes with it.
  ResourceDownload::Listener listener;
  listener.counter = [this](int done, int total) { OnCounter(done, total); };
  listener.progress = [this](int percent) { OnProgress(percent); };
  listener.failed = [this](const ResourceDownload::Stop& stop) { OnFailed(stop); };
  listener.finished = [this] { MoveToLoadingScene(); };
  download_ = std::make_unique<ResourceDownload>(std::move(settings), std::move(listener));
  download_->Start();
}

void ResourceDownloadLayer::OnProgress(int percent) {
  if (percent < 0) return;
  // 45 shows "download 45%". From 100 on the transfer is over and the text names the unpacking
  // instead, while the bar stays full. A negative value has already returned and leaves the last
  // text and bar standing.
  SetStatus(percent >= 100 ? "Uncompress downloadfile" : fmt::format("download {}%", percent));
  if (progress_bar_) progress_bar_->setPercent(static_cast<float>(percent));
}

void ResourceDownloadLayer::OnCounter(int done, int total) {
  counter_text_ = fmt::format("{}/{}", done, total);
  if (counter_label_) counter_label_->setString(counter_text_);
}

void ResourceDownloadLayer::OnFailed(const ResourceDownload::Stop& stop) {
  stopped_ = true;
  switch (stop.kind) {
    case ResourceDownload::Failure::kNetwork:
      engine::MessageBox(stop.why, fmt::format("Network error code : {}", stop.http_code));
      break;
    // Gets no message box and no status text; stopped_ is the one sign this screen gives of it.
    case ResourceDownload::Failure::kUnreadable: break;
    case ResourceDownload::Failure::kOldClient:
      // The build cannot read the packs on offer: say so where the progress would be.
      SetStatus("A newer version of the game is needed.");
      break;
    default: engine::MessageBox(stop.why, FailureTitle(stop.kind)); break;
  }
}

void ResourceDownloadLayer::MoveToLoadingScene() {
  // A repeated call would start a second fade over the first. The flag is also what finished()
  // reports, so that turns true before the fade begins.
  if (moved_) return;
  moved_ = true;
  engine::Log("MoveToLoadingScene");
  if (touch_hint_) touch_hint_->setVisible(true);
  engine::Scene* loading = LoadingLayer::createScene();
  if (loading)
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, loading, engine::Color3B::kWhite));
}

void ResourceDownloadLayer::SetStatus(const std::string& text) {
  // Kept apart from the label, so status() answers with the latest text even when there is no
  // label to show it.
  status_text_ = text;
  if (status_label_) status_label_->setString(text);
}

}  // namespace game
