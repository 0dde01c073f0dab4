// The main menu's check for a newer version: before its first frame it downloads `gameUrl`,
// reads the body as a version number and compares it with the running application's version,
// then writes one of two messages into every label of `versionInfo` and shows or hides
// `versionInstaller` (the download button). An answer that does not read as a version (a failed
// request, an error page, a letter in front) changes nothing. One check per scene start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class GameVersionHandler : public Component {
public:
    std::string gameUrl;          // the plain-text resource whose body is the latest version
    std::string currentVersion;   // the running application's version, recorded at the check
    std::string lastestVersion;   // the downloaded body, recorded when the download completes
    Ref<GameObject> versionInstaller;  // shown only when a newer version exists
    std::vector<Ref<Text>> versionInfo;  // every label that shows the result

    static constexpr std::string_view kNewVersionMessage =
        "There is a <color=red>new version</color> available for download.";
    static constexpr std::string_view kInstalledMessage = "Latest version <color=red>installed</color>";

    // For the download button: opens `url` (not the field of the same name) in the browser or
    // the store, through the application's address checks.
    void DownloadNewVersion(const std::string& url);

    void Start() override;
    static void Reflect(TypeBuilder<GameVersionHandler>& t);

private:
    void Check();
    void ShowMessage(std::string_view message, bool installerShown);

    // Owned: the request goes with the component, and with it any answer still to come.
    HttpRequest request_;
};

}  // namespace nw
