/*
 * Runs one request per Start, waits for it without blocking, then compares versions and updates
 * the menu. The downloaded body is kept in a field before the check, which reads it from there.
 * Only a readable verdict reaches the labels and the installer.
 */
#include "services/game_version_handler.h"

#include "platform/application.h"
#include "services/version_number.h"

namespace nw {

void GameVersionHandler::Start() {
    request_ = HttpRequest::Get(gameUrl);
    WaitUntil([this] { return request_.IsDone(); },
              [this] {
                  // The body is taken out before Reset lets the request go.
                  lastestVersion = request_.Text();
                  request_.Reset();
                  Check();
              });
}

void GameVersionHandler::Check() {
    currentVersion = Application::Version();
    // Running "1.2" against a downloaded "1.3" gives NewVersion; equal versions, or an older
    // download, give Installed.
    switch (CompareVersions(currentVersion, lastestVersion)) {
        case VersionVerdict::Unreadable:
            return;  // the labels keep their text, the installer its state
        case VersionVerdict::NewVersion:
            ShowMessage(kNewVersionMessage, true);
            return;
        case VersionVerdict::Installed:
            ShowMessage(kInstalledMessage, false);
            return;
    }
}

void GameVersionHandler::ShowMessage(std::string_view message, bool installerShown) {
    if (const auto* labels = Require<&GameVersionHandler::versionInfo>()) {
        for (const Ref<Text>& label : *labels) {
            // An unset entry is reported and the loop goes on, so the remaining labels still get
            // the message.
            if (Text* t = label.Get()) t->text = message;
            else ReportAuthoringError("versionInfo", "has an entry that is not set");
        }
    }
    // Looked up apart from the labels, so a missing label list does not stop the button from being
    // switched.
    if (GameObject* installer = Require<&GameVersionHandler::versionInstaller>()) installer->SetActive(installerShown);
}

void GameVersionHandler::DownloadNewVersion(const std::string& url) { Application::OpenURL(url); }

void GameVersionHandler::Reflect(TypeBuilder<GameVersionHandler>& t) {
    NW_FIELD(t, gameUrl);
    NW_FIELD(t, currentVersion, FieldAccess::Runtime);
    NW_FIELD(t, lastestVersion, FieldAccess::Runtime);
    NW_FIELD(t, versionInstaller, Required("needs the download button to show or hide"));
    NW_FIELD(t, versionInfo, Required("needs the labels that show the result"));
    NW_METHOD(t, DownloadNewVersion);
}

}  // namespace nw
